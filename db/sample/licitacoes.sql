-- Sample procurement of São Bento do Jaguaribe, 2013: four processes of
-- four modalities (an attended auction for medicines and a price taking for
-- a school homologated in March, an invitation homologated in February and
-- an electronic auction of the chamber opened in March and not yet judged),
-- two commissions whose members hold every role, the bidders and the items
-- with their winners, and three contracts: the school's, referred to by three commitments,
-- the medicines' and a February one. The commitments of the contracts fall
-- after March, so the documents of January and March read none of them.
-- No manager is registered for the procurement unit "030110", which names
-- the signer of the legal opinion and the homologation in 501: no unit of
-- the sample has that code, so 501 writes eleven zeros and logs the two
-- names on each of its lines, as it does for any such database.
-- Keys of the shared tables are 16001 and up.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- Bidders and suppliers.
INSERT INTO DESFOR (CODIF, NOME, INSMF, TIPO_EMPRESA, CODTIP, ENDER, TELEF, CEP, CEPCI, UF)
VALUES (16001, 'DISTRIBUIDORA SERTÃO DE PRODUTOS HOSPITALARES LTDA', '23.456.789/0001-10', '2', '2',
        'Rua Major Facundo, 320', '(88)3521-4410', '63540-000', 'São Bento do Jaguaribe', 'CE');
INSERT INTO DESFOR (CODIF, NOME, INSMF, TIPO_EMPRESA, CODTIP, ENDER, TELEF, CEP, CEPCI, UF)
VALUES (16002, 'FARMA NORDESTE DISTRIBUIDORA DE MEDICAMENTOS LTDA', '34.567.890/0001-21', '2', '2',
        'Avenida Padre Cícero, 77', '(88)3423-1180', '62930-000', 'Limoeiro do Norte', 'CE');
INSERT INTO DESFOR (CODIF, NOME, INSMF, TIPO_EMPRESA, CODTIP, ENDER, TELEF, CEP, CEPCI, UF)
VALUES (16003, 'CONSTRUTORA VALE DO JAGUARIBE LTDA', '45.678.901/0001-32', '2', '2',
        'Rodovia CE-138, km 4', '(88)3411-2020', '62900-000', 'Russas', 'CE');
INSERT INTO DESFOR (CODIF, NOME, INSMF, TIPO_EMPRESA, CODTIP, ENDER, TELEF, CEP, CEPCI, UF)
VALUES (16004, 'ENGENHARIA CARNAÚBA EIRELI', '56.789.012/0001-43', '2', '2',
        'Rua Coronel Alexandrino, 1201', '(85)3244-9090', '60150-160', 'Fortaleza', 'CE');
INSERT INTO DESFOR (CODIF, NOME, INSMF, TIPO_EMPRESA, CODTIP, ENDER, TELEF, CEP, CEPCI, UF)
VALUES (16005, 'AUTO MECÂNICA SÃO CRISTÓVÃO LTDA', '67.890.123/0001-54', '2', '2',
        'Rua São Cristóvão, 15', '(88)3521-6060', '63540-000', 'São Bento do Jaguaribe', 'CE');

-- Commissions: the permanent one of the year and a special one for the school.
INSERT INTO COMISSAO (CODCOMISS, DATA, PORTARIA, TIPO, DT_INI_PI, DT_FIM_PI)
VALUES (1, DATE '2013-01-02', '012/2013', 'P', DATE '2013-01-02', DATE '2013-12-31');
INSERT INTO COMISSAO (CODCOMISS, DATA, PORTARIA, TIPO, DT_INI_PI, DT_FIM_PI)
VALUES (2, DATE '2013-02-18', '031/2013', 'E', DATE '2013-02-18', DATE '2013-06-30');

INSERT INTO MEMBROS (CODCOMISS, CPF, NOME, ENDERECO, TELEFONE, CARGO)
VALUES (1, '111.222.333-96', 'Raimunda Nonata Holanda Cavalcante', 'Rua Santa Luzia, 45, Centro', '(88)3521-5010',
        'Presidente da Comissão');
INSERT INTO MEMBROS (CODCOMISS, CPF, NOME, ENDERECO, TELEFONE, CARGO)
VALUES (1, '222.333.444-05', 'Francisco Edvaldo Peixoto', 'Rua do Comércio, 310', '(88)99912-3344', 'Membro');
INSERT INTO MEMBROS (CODCOMISS, CPF, NOME, ENDERECO, TELEFONE, CARGO)
VALUES (1, '333.444.555-14', 'Maria Auxiliadora Rabelo Sampaio', 'Travessa Padre Anchieta, 9', NULL, 'Suplente');
INSERT INTO MEMBROS (CODCOMISS, CPF, NOME, ENDERECO, TELEFONE, CARGO)
VALUES (2, '444.555.666-23', 'José Airton Gurgel Nogueira', 'Rua Dom Aureliano Matos, 56', '(88)3521-5022',
        'Presidente');
INSERT INTO MEMBROS (CODCOMISS, CPF, NOME, ENDERECO, TELEFONE, CARGO)
VALUES (2, '555.666.777-32', 'Ana Cristina Lemos Freire', 'Rua José de Alencar, 140', NULL, 'Membro Titular');
INSERT INTO MEMBROS (CODCOMISS, CPF, NOME, ENDERECO, TELEFONE, CARGO)
VALUES (2, '666.777.888-41', 'Paulo Henrique Diógenes Maia', 'Sítio Boa Vista, s/n', NULL, 'membro');

-- Processes.
INSERT INTO CADLIC (NUMLIC, NUMPRO, MODLIC, DISCR, DISCR7, DATAE, DTENV, HORABE, VALOR, TIPOPUBL, NOMPUBL, NROPUBL,
                    DTPUB, DTADJ, DTHOM)
VALUES ('16001/2013', '0213/2013', 'PP01',
        'Aquisição de medicamentos da atenção básica para as unidades de saúde da família',
        'Menor Preco Unitario', DATE '2013-03-01', DATE '2013-03-04', TIME '09:00:00', 60000.00,
        'Diário Oficial do Município', 'Diário Oficial do Município de São Bento do Jaguaribe', '412',
        DATE '2013-03-01', DATE '2013-03-14', DATE '2013-03-15');
INSERT INTO CADLIC (NUMLIC, NUMPRO, MODLIC, DISCR, DISCR7, DATAE, DTENV, HORABE, VALOR, TIPOPUBL, NOMPUBL, NROPUBL,
                    DTPUB, DTADJ, DTHOM)
VALUES ('16002/2013', '0188/2013', 'TOM3',
        'Construção de escola de ensino fundamental com seis salas de aula no Distrito de Bom Jesus',
        'Menor Preco Global', DATE '2013-03-05', DATE '2013-03-06', TIME '14:30:00', 612000.00,
        'Jornal de Grande Circulação', 'Jornal Diário do Vale', '10.877', DATE '2013-03-05', DATE '2013-03-25',
        DATE '2013-03-26');
INSERT INTO CADLIC (NUMLIC, NUMPRO, MODLIC, DISCR, DISCR7, DATAE, DTENV, HORABE, VALOR, TIPOPUBL, NOMPUBL, NROPUBL,
                    DTPUB, DTADJ, DTHOM)
VALUES ('16003/2013', '0097/2013', 'CON4',
        'Manutenção preventiva e corretiva dos veículos da Secretaria de Administração e Finanças',
        'Menor Preco Global', DATE '2013-02-04', DATE '2013-02-05', TIME '10:00:00', 38000.00,
        'Quadro de Aviso', 'Quadro de Avisos da Prefeitura', NULL, DATE '2013-02-04', DATE '2013-02-19',
        DATE '2013-02-20');
INSERT INTO CADLIC (NUMLIC, NUMPRO, MODLIC, DISCR, DISCR7, DATAE, DTENV, HORABE, VALOR, TIPOPUBL, NOMPUBL, NROPUBL,
                    DTPUB, DTADJ, DTHOM)
VALUES ('16004/2013', '0240/2013', 'PE01', 'Aquisição de material de expediente para a Câmara Municipal',
        'Menor Preco Unitario', DATE '2013-03-20', DATE '2013-03-21', TIME '08:30:00', 6200.00,
        'Diário Oficial do Estado', 'Diário Oficial do Estado do Ceará', '057', DATE '2013-03-20', NULL, NULL);

INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES ('16001/2013', 1);
INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES ('16002/2013', 2);
INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES ('16003/2013', 1);
INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES ('16004/2013', 1);

INSERT INTO PROLIC (NUMLIC, CODIF, NOME) VALUES ('16001/2013', 16001, 'DISTRIBUIDORA SERTÃO DE PRODUTOS HOSPITALARES LTDA');
INSERT INTO PROLIC (NUMLIC, CODIF, NOME) VALUES ('16001/2013', 16002, 'FARMA NORDESTE DISTRIBUIDORA DE MEDICAMENTOS LTDA');
INSERT INTO PROLIC (NUMLIC, CODIF, NOME) VALUES ('16002/2013', 16003, 'CONSTRUTORA VALE DO JAGUARIBE LTDA');
INSERT INTO PROLIC (NUMLIC, CODIF, NOME) VALUES ('16002/2013', 16004, 'ENGENHARIA CARNAÚBA EIRELI');
INSERT INTO PROLIC (NUMLIC, CODIF, NOME) VALUES ('16003/2013', 16005, 'AUTO MECÂNICA SÃO CRISTÓVÃO LTDA');
INSERT INTO PROLIC (NUMLIC, CODIF, NOME) VALUES ('16004/2013', 16001, 'DISTRIBUIDORA SERTÃO DE PRODUTOS HOSPITALARES LTDA');

-- Stock items.
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('16001', 'Dipirona sódica 500 mg, comprimido', 'CX');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('16002', 'Amoxicilina 500 mg, cápsula', 'CX');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('16003', 'Soro fisiológico 0,9%, frasco de 500 ml', 'FRASCO');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('16004', 'Construção de escola com seis salas de aula, empreitada global', 'UN');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('16005', 'Serviço de manutenção de veículo leve', 'SERVICO');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('16006', 'Papel A4 75 g/m2, resma de 500 folhas', 'RESMA');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('16007', 'Caneta esferográfica azul', 'CX');

-- Items: the awarded ones with their winner (SUBEM 1).
-- Medicines (health fund, allocation 8).
INSERT INTO CADPRO (NUMLIC, ITEM, CODIF, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, FICHA) VALUES ('16001/2013', 1, 16001, '16001', 2000, 8.4500, 16900.00, 1, 8);
INSERT INTO CADPRO (NUMLIC, ITEM, CODIF, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, FICHA) VALUES ('16001/2013', 2, 16002, '16002', 1500, 21.3750, 32062.50, 1, 8);
INSERT INTO CADPRO (NUMLIC, ITEM, CODIF, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, FICHA) VALUES ('16001/2013', 3, 16001, '16003', 3000, 3.1250, 9375.00, 1, 8);
-- The school (education, allocation 6).
INSERT INTO CADPRO (NUMLIC, ITEM, CODIF, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, FICHA) VALUES ('16002/2013', 1, 16003, '16004', 1, 598740.3200, 598740.32, 1, 6);
-- Vehicles (administration, allocation 4), awarded in February.
INSERT INTO CADPRO (NUMLIC, ITEM, CODIF, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, FICHA) VALUES ('16003/2013', 1, 16005, '16005', 40, 890.0000, 35600.00, 1, 4);
-- The chamber's stationery (allocation 2) at its estimated prices, not awarded yet.
INSERT INTO CADPRO (NUMLIC, ITEM, CODIF, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, FICHA) VALUES ('16004/2013', 1, NULL, '16006', 200, 18.9000, 3780.00, 0, 2);
INSERT INTO CADPRO (NUMLIC, ITEM, CODIF, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, FICHA) VALUES ('16004/2013', 2, NULL, '16007', 50, 32.5000, 1625.00, 0, 2);

-- The school is a public work.
INSERT INTO CADOBRA (SEQUENCIAL, DESCRICAO, DATAINI, DATACON)
VALUES (16001, 'Escola de ensino fundamental do Distrito de Bom Jesus', DATE '2013-04-01', DATE '2013-11-29');

-- Contracts.
INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, NUMLIC, TIPOCO, OBJETO, VALCON, DTASSI, DTPUBL, VIGENI, VIGENF, NUMOBRA)
VALUES ('16001/2013', 1, 16003, '16002/2013', 'O2',
        'Construção de escola de ensino fundamental com seis salas de aula no Distrito de Bom Jesus', 598740.32,
        DATE '2013-03-27', DATE '2013-03-28', DATE '2013-03-27', DATE '2013-12-31', 16001);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, NUMLIC, TIPOCO, OBJETO, VALCON, DTASSI, DTPUBL, VIGENI, VIGENF, NUMOBRA)
VALUES ('16002/2013', 3, 16001, '16001/2013', 'O1',
        'Fornecimento de dipirona e soro fisiológico conforme o pregão presencial 16001/2013', 26275.00,
        DATE '2013-03-18', DATE '2013-03-19', DATE '2013-03-18', DATE '2013-12-31', NULL);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, NUMLIC, TIPOCO, OBJETO, VALCON, DTASSI, DTPUBL, VIGENI, VIGENF, NUMOBRA)
VALUES ('16003/2013', 1, 16005, '16003/2013', 'O2',
        'Manutenção preventiva e corretiva dos veículos da Secretaria de Administração e Finanças', 35600.00,
        DATE '2013-02-21', DATE '2013-02-22', DATE '2013-02-21', DATE '2013-12-31', NULL);

-- Commitments of the contracts, from April on: the school's in three parcels.
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SATUA, CATEC, CATEGORIA, GRUPO, ELEMENTO, TPEM, PRODU,
                    CONTRATO, NUMLIC)
VALUES (16001, 16001, 6, 16003, TIMESTAMP '2013-04-02 00:00:00', 200000.00, 750000.00, '4.4.90.51.00', '4', '4', '51',
        '3', 'Primeira parcela da construção da escola do Distrito de Bom Jesus', '16001/2013', '16002/2013');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SATUA, CATEC, CATEGORIA, GRUPO, ELEMENTO, TPEM, PRODU,
                    CONTRATO, NUMLIC)
VALUES (16002, 16002, 6, 16003, TIMESTAMP '2013-06-03 00:00:00', 250000.00, 500000.00, '4.4.90.51.00', '4', '4', '51',
        '3', 'Segunda parcela da construção da escola do Distrito de Bom Jesus', '16001/2013', '16002/2013');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SATUA, CATEC, CATEGORIA, GRUPO, ELEMENTO, TPEM, PRODU,
                    CONTRATO, NUMLIC)
VALUES (16003, 16003, 6, 16003, TIMESTAMP '2013-09-02 00:00:00', 148740.32, 351259.68, '4.4.90.51.00', '4', '4', '51',
        '3', 'Terceira parcela da construção da escola do Distrito de Bom Jesus', '16001/2013', '16002/2013');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SATUA, CATEC, CATEGORIA, GRUPO, ELEMENTO, TPEM, PRODU,
                    CONTRATO, NUMLIC)
VALUES (16004, 16004, 8, 16001, TIMESTAMP '2013-04-03 00:00:00', 26275.00, 753725.00, '3.3.90.30.00', '3', '3', '30',
        '2', 'Dipirona e soro fisiológico para as unidades de saúde da família', '16002/2013', '16001/2013');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SATUA, CATEC, CATEGORIA, GRUPO, ELEMENTO, TPEM, PRODU,
                    CONTRATO, NUMLIC)
VALUES (16005, 16005, 4, 16005, TIMESTAMP '2013-04-10 00:00:00', 35600.00, 273140.00, '3.3.90.39.00', '3', '3', '39',
        '2', 'Manutenção dos veículos da Secretaria de Administração e Finanças', '16003/2013', '16003/2013');
