-- Fixture of the asset (.PAT) and responsibility (.CTR) documents: the
-- municipality of Águas Claras, exercise 2013, on the stand-in schema without
-- its sample rows.
--
-- What each row is for:
--   destinations: 18001 (unit 2001001) has a manager whose CPF is punctuated;
--   18002 (2101001) two managers, the first with a 10-digit CPF; 18003
--   (2102001) none; 18004 is the chamber's; 18005 belongs to a power without
--   a court code and an organ whose code has one digit; 18006 names a power
--   the product does not have (its assets are never reported).
--   assets: 18102 has a description shorter than 5 characters, 18103 one
--   longer than the field and a commitment number longer than 8 digits,
--   18105 neither kind nor commitment, 18107 belongs to an entity outside
--   the run's list.
--   movements: incorporations, revaluations and write-offs in earlier years,
--   on the first and last days of January and February, in March (one of the
--   chamber's, outside a list of the prefecture alone), a transfer (never
--   reported), and in April three incorporations of one asset on one day, two
--   of which agree in every column the documents read.
--   people responsible: a complete row whose CRC is longer than 11
--   characters; a row with short and missing names and a CRC that holds a
--   double quote and a line break; a row whose CRC holds an apostrophe, a tab,
--   lower-case letters and accents.
--
-- Statements end with ";".

INSERT INTO TABPODER (PODER, NOME, CODTCE) VALUES ('10', 'Câmara Municipal', '01');
INSERT INTO TABPODER (PODER, NOME, CODTCE) VALUES ('20', 'Gabinete do Prefeito', '02');
INSERT INTO TABPODER (PODER, NOME, CODTCE) VALUES ('21', 'Secretaria de Finanças', '03');
INSERT INTO TABPODER (PODER, NOME, CODTCE) VALUES ('30', 'Fundo Municipal de Saúde', NULL);

INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('10', '010', 'Câmara Municipal', '01');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('20', '010', 'Gabinete do Prefeito', '01');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('21', '010', 'Secretaria de Finanças', '01');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('21', '020', 'Encargos Gerais', '02');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('30', '010', 'Fundo Municipal de Saúde', '1');

INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, PODER, CODMUNTCE, CODIGO_ORG) VALUES (1, 'Prefeitura Municipal de Águas Claras', 1, '20', 63, '02');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, PODER, CODMUNTCE, CODIGO_ORG) VALUES (2, 'Câmara Municipal de Águas Claras', 2, '10', 63, '01');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, PODER, CODMUNTCE, CODIGO_ORG) VALUES (3, 'Fundo Municipal de Saúde', 3, '30', 63, NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, PODER, CODMUNTCE, CODIGO_ORG) VALUES (5, 'Serviço Autônomo de Água e Esgoto', 4, '21', 63, '03');

INSERT INTO VARUR_GEST (CODIGO, CPF, INGRESSO, VINCULO, NOMEACAO, NOME, CARGO, TIPO, CODLO)
VALUES (0, '123.456.789-01', 'E', 'L', '001/2013', 'José Antônio Férrer', '01', '1', '2001001');
INSERT INTO VARUR_GEST (CODIGO, CPF, INGRESSO, VINCULO, NOMEACAO, NOME, CARGO, TIPO, CODLO)
VALUES (0, '9876543210', 'N', 'E', 'Port.15/13', 'Li Bo', '03', '1', '2101001');
INSERT INTO VARUR_GEST (CODIGO, CPF, INGRESSO, VINCULO, NOMEACAO, NOME, CARGO, TIPO, CODLO)
VALUES (0, '55566677788', 'C', 'J', '099/2013', 'Maria do Socorro Leitão', '31', '2', '2101001');
INSERT INTO VARUR_GEST (CODIGO, CPF, INGRESSO, VINCULO, NOMEACAO, NOME, CARGO, TIPO, CODLO)
VALUES (0, '44455566600', 'E', 'L', '002/2013', 'Raimundo Nonato Lima', '02', '1', '1001001');

INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, PODER_DES, ORGAO_DES, UNIDADE_DES) VALUES (18001, 'Gabinete do Prefeito', '20', '010', '01');
INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, PODER_DES, ORGAO_DES, UNIDADE_DES) VALUES (18002, 'Secretaria de Finanças', '21', '010', '01');
INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, PODER_DES, ORGAO_DES, UNIDADE_DES) VALUES (18003, 'Encargos Gerais', '21', '020', '01');
INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, PODER_DES, ORGAO_DES, UNIDADE_DES) VALUES (18004, 'Câmara Municipal', '10', '010', '01');
INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, PODER_DES, ORGAO_DES, UNIDADE_DES) VALUES (18005, 'Fundo Municipal de Saúde', '30', '010', '01');
INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, PODER_DES, ORGAO_DES, UNIDADE_DES) VALUES (18006, 'Destino de um poder extinto', '99', '010', '01');

INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET) VALUES (18011, 'Recepção', 18001);
INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET) VALUES (18012, 'Tesouraria', 18002);
INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET) VALUES (18013, 'Almoxarifado', 18003);
INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET) VALUES (18014, 'Plenário', 18004);
INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET) VALUES (18015, 'Posto de Saúde', 18005);
INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET) VALUES (18016, 'Depósito antigo', 18006);

INSERT INTO PT_CADPAT (CODIGO_PAT, DISCR_PAT, CODIGO_TIP_PAT, NEMPG_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT)
VALUES (18101, 'Mesa de reunião em madeira - 8 lugares', 1, '345/2012', 1, 18011);
INSERT INTO PT_CADPAT (CODIGO_PAT, DISCR_PAT, CODIGO_TIP_PAT, NEMPG_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT)
VALUES (18102, 'Sofá', 1, '12/2013', 1, 18012);
INSERT INTO PT_CADPAT (CODIGO_PAT, DISCR_PAT, CODIGO_TIP_PAT, NEMPG_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT)
VALUES (18103, 'Lote de livros didáticos xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx', 3, '0000123456789', 1, 18013);
INSERT INTO PT_CADPAT (CODIGO_PAT, DISCR_PAT, CODIGO_TIP_PAT, NEMPG_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT)
VALUES (18104, 'Aparelho de ar condicionado 18.000 BTUs', 1, '012/2013', 2, 18014);
INSERT INTO PT_CADPAT (CODIGO_PAT, DISCR_PAT, CODIGO_TIP_PAT, NEMPG_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT)
VALUES (18105, 'Refrigerador para vacinas', NULL, NULL, 3, 18015);
INSERT INTO PT_CADPAT (CODIGO_PAT, DISCR_PAT, CODIGO_TIP_PAT, NEMPG_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT)
VALUES (18106, 'Estante de aço do depósito antigo', 1, NULL, 1, 18016);
INSERT INTO PT_CADPAT (CODIGO_PAT, DISCR_PAT, CODIGO_TIP_PAT, NEMPG_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT)
VALUES (18107, 'Bomba d''água da autarquia', 1, NULL, 5, 18011);
INSERT INTO PT_CADPAT (CODIGO_PAT, DISCR_PAT, CODIGO_TIP_PAT, NEMPG_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT)
VALUES (18108, 'Veículo utilitário, placa HXK-4521', 1, '210/2013', 1, 18011);
INSERT INTO PT_CADPAT (CODIGO_PAT, DISCR_PAT, CODIGO_TIP_PAT, NEMPG_PAT, EMPRESA_PAT, CODIGO_SET_ATU_PAT)
VALUES (18110, 'Impressora matricial', 1, '031/2005', 1, 18012);

INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18301, 18101, DATE '2012-11-14', 2350.00, 'A', 'Aquisição');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18302, 18101, DATE '2012-12-20', 2600.00, 'R', 'Reavaliação de fim de exercício');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18303, 18102, DATE '2013-01-31', 899.90, 'A', 'Aquisição');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18304, 18110, DATE '2005-06-01', 1290.00, 'A', 'Aquisição');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18305, 18110, DATE '2013-01-15', 1290.00, 'B', 'Inservível - leilão 001/2013');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18306, 18103, DATE '2013-02-01', 15000.00, 'A', 'Aquisição');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18307, 18104, DATE '2013-02-28', 3150.00, 'A', 'Aquisição');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18308, 18101, DATE '2013-02-15', 3000.00, 'R', 'Reavaliação conforme laudo 12/2013');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18309, 18103, DATE '2013-02-20', 500.00, 'B', 'Dano');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18310, 18101, DATE '2013-02-05', 0.00, 'T', 'Transferência de sala');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18311, 18106, DATE '2013-02-10', 100.00, 'A', 'Aquisição');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18312, 18107, DATE '2013-02-10', 100.00, 'A', 'Aquisição');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18313, 18105, DATE '2013-02-14', 720.00, 'A', 'Aquisição');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18314, 18108, DATE '2013-03-31', 45000.00, 'A', 'Aquisição');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18315, 18104, DATE '2013-03-05', 3300.00, 'R', 'Reavaliação do aparelho');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18316, 18104, DATE '2013-04-10', 3150.00, 'A', 'Aquisição');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18317, 18104, DATE '2013-04-10', 3150.00, 'A', 'Lançado em duplicidade');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, DATA_MOV, VALOR_MOV, TIPO_MOV, HISTORICO_MOV) VALUES (18318, 18104, DATE '2013-04-10', 150.00, 'A', 'Suporte do aparelho');

INSERT INTO VARUR_RESP (CODIGO, GESTOR_CPF, GESTOR_NOME, GESTOR_CARGO, CONT_CPF, CONT_CRC, CONT_NOME,
                        EMP_CNPJ, EMP_NOME, INF_CPF, INF_NOME, INF_CNPJ, INF_EMPRESA)
VALUES (1, '123.456.789-01', 'José Antônio Férrer', '00', '402.198.375-04', 'CE-018.734/O', 'Luzia Helena Mota Brandão',
        '12.345.678/0001-90', 'Brandão & Mota Contabilidade Pública Ltda', '293.847.560-11', 'Ítalo Fernandes Guedes',
        '23.456.789/0001-01', 'Sertão Sistemas e Assessoria em Informática Ltda');
INSERT INTO VARUR_RESP (CODIGO, GESTOR_CPF, GESTOR_NOME, GESTOR_CARGO, CONT_CPF, CONT_CRC, CONT_NOME,
                        EMP_CNPJ, EMP_NOME, INF_CPF, INF_NOME, INF_CNPJ, INF_EMPRESA)
VALUES (2, NULL, 'Ana', '3', '1234', 'CRC"12' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'ção', NULL,
        NULL, 'A B C D', NULL, 'Ítalo Guedes', NULL, 'Sis');
INSERT INTO VARUR_RESP (CODIGO, GESTOR_CPF, GESTOR_NOME, GESTOR_CARGO, CONT_CPF, CONT_CRC, CONT_NOME,
                        EMP_CNPJ, EMP_NOME, INF_CPF, INF_NOME, INF_CNPJ, INF_EMPRESA)
VALUES (3, '00011122233', 'Maria do Carmo', '05', NULL, 'ce''12' || ASCII_CHAR(9) || 'ãé', 'Pedro Álvares',
        '98765432000155', 'Contábil Norte Ltda', '99988877766', 'Joana Prado', '11222333000144', 'Norte Informática');
