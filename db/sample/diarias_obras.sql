-- Sample works, engineering services and daily allowances of São Bento do
-- Jaguaribe, 2013, and the organs of accountability of its entities.
-- Invented people, firms and numbers.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

INSERT INTO ORGAO_PRESTACAO (CODIGO_ORG, NOME) VALUES ('01', 'Prefeitura Municipal de São Bento do Jaguaribe');
INSERT INTO ORGAO_PRESTACAO (CODIGO_ORG, NOME) VALUES ('02', 'Câmara Municipal de São Bento do Jaguaribe');
UPDATE TABEMPRESA SET CODIGO_ORG = '01' WHERE EMPRESA IN (1, 3, 4);
UPDATE TABEMPRESA SET CODIGO_ORG = '02' WHERE EMPRESA = 2;

-- Each revenue allocation carries the estimate the budget law gave it.
UPDATE RECDIS R SET R.TOTOR = COALESCE((SELECT SUM(O.TOTOR) FROM RECORC O WHERE O.FICHA = R.FICHA), 0);

-- Two works accounted for in March (the education department's school, built
-- by a contractor, and the paving of the administration department, done
-- by the municipality with a firm for the surveys) and an engineering
-- service of the health fund accounted for in February.
INSERT INTO VARUR_OBRA (CODIGO_OBR, DATA_INI_OBR, TIPO_OBR, DESCRICAO_OBR, TIPO_EXEC_OBR, DATA_TERMINO_OBR, VALOR_OBR,
                        REGISTRO_OBR, REG_ENGENHEIRO_OBR, NOME_ENGENHEIRO_OBR, CPF_ENGENHEIRO_OBR, DATA_INI_ENGENHEIRO_OBR,
                        CNPJ_EMP_ENGENHEIRO_OBR, NOME_EMP_ENGENHEIRO_OBR, REG_EMP_OBR, FONE_EMP_OBR, ENDERECO_EMP_OBR,
                        CEP_EMP_OBR, CIDADE_EMP_OBR, UF_EMP_OBR, ORGAO_OBR, DATA_PRESTACAO_OBR)
VALUES (1, DATE '2013-02-18', 'O', 'Construção de uma escola de educação infantil com quatro salas no Distrito de Santa Luzia',
        'I', DATE '2013-11-30', 612480.35, 'ART 0617/2013-CE', '061234567-8', 'José Wellington Rabelo Maia', '31542876910',
        DATE '2013-02-18', '08745221000130', 'Construtora Serra do Pereiro Ltda', '0298-CE', '8835214477',
        'Rua Coronel Alexandrino, 740 - Centro', '63540000', 'São Bento do Jaguaribe', 'CE', '0401', DATE '2013-03-15');
INSERT INTO VARUR_OBRA (CODIGO_OBR, DATA_INI_OBR, TIPO_OBR, DESCRICAO_OBR, TIPO_EXEC_OBR, DATA_TERMINO_OBR, VALOR_OBR,
                        REGISTRO_OBR, REG_ENGENHEIRO_OBR, NOME_ENGENHEIRO_OBR, CPF_ENGENHEIRO_OBR, DATA_INI_ENGENHEIRO_OBR,
                        CNPJ_EMP_ENGENHEIRO_OBR, NOME_EMP_ENGENHEIRO_OBR, REG_EMP_OBR, FONE_EMP_OBR, ENDERECO_EMP_OBR,
                        CEP_EMP_OBR, CIDADE_EMP_OBR, UF_EMP_OBR, ORGAO_OBR, DATA_PRESTACAO_OBR)
VALUES (2, DATE '2013-03-04', 'O', 'Pavimentação em pedra tosca da Rua Padre Cícero e da Travessa São José, 2.350 m²',
        'D', DATE '2013-06-28', 148900.00, 'ART 0702/2013-CE', '060987654-3', 'Ana Cláudia Nogueira Peixoto', '52718364020',
        DATE '2013-03-04', '05318664000107', 'Jaguaribe Topografia e Engenharia Ltda', '0356-CE', '8835213098',
        'Rua Padre Anchieta, 52 - Açude Velho', '63540000', 'São Bento do Jaguaribe', 'CE', '0301', DATE '2013-03-28');
INSERT INTO VARUR_OBRA (CODIGO_OBR, DATA_INI_OBR, TIPO_OBR, DESCRICAO_OBR, TIPO_EXEC_OBR, DATA_TERMINO_OBR, VALOR_OBR,
                        REGISTRO_OBR, REG_ENGENHEIRO_OBR, NOME_ENGENHEIRO_OBR, CPF_ENGENHEIRO_OBR, DATA_INI_ENGENHEIRO_OBR,
                        CNPJ_EMP_ENGENHEIRO_OBR, NOME_EMP_ENGENHEIRO_OBR, REG_EMP_OBR, FONE_EMP_OBR, ENDERECO_EMP_OBR,
                        CEP_EMP_OBR, CIDADE_EMP_OBR, UF_EMP_OBR, ORGAO_OBR, DATA_PRESTACAO_OBR)
VALUES (3, DATE '2013-01-21', 'S', 'Projeto executivo da reforma e ampliação do Posto de Saúde do Açude Velho',
        'I', DATE '2013-02-28', 18500.00, 'ART 0233/2013-CE', '061122334-5', 'Marcos Antônio Bezerra Leite', '80451927306',
        DATE '2013-01-21', '12904375000162', 'Traço Projetos e Engenharia S/S', '0411-CE', '8536521090',
        'Avenida Santos Dumont, 1890, sala 304 - Aldeota', '60150160', 'Fortaleza', 'CE', '0501', DATE '2013-02-20');
ALTER SEQUENCE GEN_VARUR_OBRA RESTART WITH 3;

-- The daily allowances of the administration department's commitments of
-- element 14 (DESPES 1 to 3). The second commitment was liquidated on
-- 31 January and paid on 1 February; the third liquidated on 28 February
-- and paid on 4 March: each is reported in the month of its payment.
INSERT INTO VARUR_DIARIA (PKEMP, NUMSUB, CPF, PORTARIA, DT_PORTARIA, MOTIVO, CIDADE, UF, DT_SAIDA, DT_CHEGADA, QTD, VLR_UNI,
                          VLR_TOTAL, DT_EMISSAO, NOME, HORA_SAIDA, HORA_CHEGADA, MATRICULA)
VALUES (1, 1, '32165498700', '011/2013', DATE '2013-01-09', 'Reunião na Secretaria da Fazenda do Estado sobre a cota-parte do ICMS',
        'Fortaleza', 'CE', DATE '2013-01-14', DATE '2013-01-15', 2, 240.00, 480.00, DATE '2013-01-10',
        'FRANCISCO DAS CHAGAS PINHEIRO', TIME '05:30:00', TIME '21:15:00', '000187');
INSERT INTO VARUR_DIARIA (PKEMP, NUMSUB, CPF, PORTARIA, DT_PORTARIA, MOTIVO, CIDADE, UF, DT_SAIDA, DT_CHEGADA, QTD, VLR_UNI,
                          VLR_TOTAL, DT_EMISSAO, NOME, HORA_SAIDA, HORA_CHEGADA, MATRICULA)
VALUES (2, 1, '45678912344', '019/2013', DATE '2013-01-18', 'Curso de capacitação em contabilidade pública aplicada ao setor público',
        'Fortaleza', 'CE', DATE '2013-01-28', DATE '2013-01-31', 2.5, 240.00, 600.00, DATE '2013-01-21',
        'MARIA DO SOCORRO BEZERRA LIMA', TIME '06:00:00', TIME '12:30:00', '000342');
INSERT INTO VARUR_DIARIA (PKEMP, NUMSUB, CPF, PORTARIA, DT_PORTARIA, MOTIVO, CIDADE, UF, DT_SAIDA, DT_CHEGADA, QTD, VLR_UNI,
                          VLR_TOTAL, DT_EMISSAO, NOME, HORA_SAIDA, HORA_CHEGADA, MATRICULA)
VALUES (2, 2, '45678912344', '019/2013', DATE '2013-01-18', 'Curso de capacitação em contabilidade pública aplicada ao setor público',
        'Fortaleza', 'CE', DATE '2013-02-01', DATE '2013-02-02', 1.5, 240.00, 360.00, DATE '2013-02-04',
        'MARIA DO SOCORRO BEZERRA LIMA', TIME '06:00:00', TIME '18:00:00', '000342');
INSERT INTO VARUR_DIARIA (PKEMP, NUMSUB, CPF, PORTARIA, DT_PORTARIA, MOTIVO, CIDADE, UF, DT_SAIDA, DT_CHEGADA, QTD, VLR_UNI,
                          VLR_TOTAL, DT_EMISSAO, NOME, HORA_SAIDA, HORA_CHEGADA, MATRICULA)
VALUES (3, 1, '78912345670', '027/2013', DATE '2013-02-08', 'Acompanhar paciente em tratamento no Hospital Regional do Cariri',
        'Juazeiro do Norte', 'CE', DATE '2013-02-25', DATE '2013-02-26', 2, 160.00, 320.00, DATE '2013-02-11',
        'ANTÔNIO CARLOS DE ARAÚJO FILHO', TIME '04:45:00', TIME '22:10:00', '000415');
