-- The organs of accountability of the sample municipality (court code 63)
-- and the organ of each entity, which the payroll comparison reads: the
-- March 2013 payroll of the education department (commitment 14002) is
-- listed under the prefecture's organ. The same organs and entity codes are
-- kept by other parts of the sample, so they are written or updated alike.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

UPDATE OR INSERT INTO ORGAO_PRESTACAO (CODIGO_ORG, NOME, CODIGO_MUN_ORG)
VALUES ('01', 'Prefeitura Municipal de São Bento do Jaguaribe', 63) MATCHING (CODIGO_ORG);
UPDATE OR INSERT INTO ORGAO_PRESTACAO (CODIGO_ORG, NOME, CODIGO_MUN_ORG)
VALUES ('02', 'Câmara Municipal de São Bento do Jaguaribe', 63) MATCHING (CODIGO_ORG);
UPDATE TABEMPRESA SET CODIGO_ORG = '01' WHERE EMPRESA IN (1, 3, 4) AND CODIGO_ORG IS NULL;
UPDATE TABEMPRESA SET CODIGO_ORG = '02' WHERE EMPRESA = 2 AND CODIGO_ORG IS NULL;
