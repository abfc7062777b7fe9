-- Sample municipality: São Bento do Jaguaribe (Ceará), exercise year 2013.
-- An invented municipality: names, people and numbers are made up.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

INSERT INTO CADCLI (CGC, CLNT1, ENDERE, CID, UF, CEP, PRE, MEXER, TCECE_REC, BLOQBANCO, BLOQNOME, BLOQMSG)
VALUES ('07.123.456/0001-98', 'PREFEITURA MUNICIPAL DE SÃO BENTO DO JAGUARIBE', 'Praça Coronel Firmino Belém, 100',
        'São Bento do Jaguaribe', 'CE', '63540-000', 'Francisca Lúcia de Araújo Sobral', 2013, '0301', 'N', NULL, NULL);

-- Powers (the court's organs): product code, name, court code.
INSERT INTO TABPODER (PODER, NOME, CODTCE) VALUES ('10', 'Câmara Municipal', '01');
INSERT INTO TABPODER (PODER, NOME, CODTCE) VALUES ('20', 'Gabinete da Prefeita', '02');
INSERT INTO TABPODER (PODER, NOME, CODTCE) VALUES ('21', 'Secretaria de Administração e Finanças', '03');
INSERT INTO TABPODER (PODER, NOME, CODTCE) VALUES ('22', 'Secretaria de Educação, Cultura e Desporto', '04');
INSERT INTO TABPODER (PODER, NOME, CODTCE) VALUES ('30', 'Fundo Municipal de Saúde', '05');
INSERT INTO TABPODER (PODER, NOME, CODTCE) VALUES ('90', 'Reserva de Contingência', '99');

-- Organs (the court's budget units).
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('10', '010', 'Câmara Municipal', '01');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('20', '010', 'Gabinete da Prefeita', '01');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('21', '010', 'Secretaria de Administração e Finanças', '01');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('21', '020', 'Encargos Gerais do Município', '02');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('22', '010', 'Secretaria de Educação, Cultura e Desporto', '01');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('22', '020', 'Fundo de Manutenção da Educação Básica', '02');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('30', '010', 'Fundo Municipal de Saúde', '01');
INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODTCE) VALUES ('90', '010', 'Reserva de Contingência', '99');

-- Units (the court's managing units). The military service board has no
-- allocation of its own and no court code yet.
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE, LEI_NUMERO, DT_LEI)
VALUES ('10', '010', '01', 'Câmara Municipal de São Bento do Jaguaribe', '1001001', '01', 12, DATE '1957-03-19');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE, LEI_NUMERO, DT_LEI)
VALUES ('20', '010', '01', 'Gabinete da Prefeita', '2001001', '01', 12, DATE '1957-03-19');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE, LEI_NUMERO, DT_LEI)
VALUES ('21', '010', '01', 'Secretaria de Administração e Finanças', '2101001', '01', 431, DATE '2005-01-03');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE, LEI_NUMERO, DT_LEI)
VALUES ('21', '010', '02', 'Junta do Serviço Militar', '2101002', NULL, NULL, NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE, LEI_NUMERO, DT_LEI)
VALUES ('21', '020', '01', 'Encargos Gerais do Município', '2102001', '01', 431, DATE '2005-01-03');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE, LEI_NUMERO, DT_LEI)
VALUES ('22', '010', '01', 'Secretaria de Educação, Cultura e Desporto', '2201001', '01', 431, DATE '2005-01-03');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE, LEI_NUMERO, DT_LEI)
VALUES ('22', '020', '01', 'Fundo de Manutenção da Educação Básica', '2202001', '02', 602, DATE '2007-04-11');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE, LEI_NUMERO, DT_LEI)
VALUES ('30', '010', '01', 'Fundo Municipal de Saúde', '3001001', '01', 287, DATE '1998-06-22');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE, LEI_NUMERO, DT_LEI)
VALUES ('90', '010', '01', 'Reserva de Contingência', '9001001', '99', NULL, NULL);

-- Entities: the prefecture (TIPO 1), the chamber (TIPO 2), the health fund
-- (a managing unit, TIPO 3) and the contingency reserve (TIPO 99).
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, ADM, PODER, CODMUNTCE, TIPO_TCE, CGC, ENDERECO, BAIRRO, CEP, FONE, FAX, EMAIL_EMPRESA)
VALUES (1, 'Prefeitura Municipal de São Bento do Jaguaribe', 1, 'D', '20', 63, 1, '07.123.456/0001-98',
        'Praça Coronel Firmino Belém, 100', 'Centro', '63540-000', '(88)3521-1100', '(88)3521-1101', 'pmsbj@sbj.ce.gov.br');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, ADM, PODER, CODMUNTCE, TIPO_TCE, CGC, ENDERECO, BAIRRO, CEP, FONE, FAX, EMAIL_EMPRESA)
VALUES (2, 'Câmara Municipal de São Bento do Jaguaribe', 2, 'D', '10', 63, 2, '11.223.344/0001-86',
        'Rua Vereador Joaquim Rabelo, 45', 'Centro', '63540-000', '(88)3521-1200', NULL, 'camara@sbj.ce.gov.br');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, ADM, PODER, CODMUNTCE, TIPO_TCE, CGC, ENDERECO, BAIRRO, CEP, FONE, FAX, EMAIL_EMPRESA)
VALUES (3, 'Fundo Municipal de Saúde de São Bento do Jaguaribe', 3, 'D', '30', 63, 4, '07.123.456/0002-79',
        'Avenida Manoel Tertuliano de Sousa, 880', 'Açude Velho', '63540-000', '(88)3521-1300', NULL, 'fms@sbj.ce.gov.br');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, ADM, PODER, CODMUNTCE, TIPO_TCE, CGC, ENDERECO, BAIRRO, CEP, FONE, FAX, EMAIL_EMPRESA)
VALUES (4, 'Reserva de Contingência', 99, 'D', '90', 63, 99, '07.123.456/0001-98',
        'Praça Coronel Firmino Belém, 100', 'Centro', '63540-000', NULL, NULL, NULL);
