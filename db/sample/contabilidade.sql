-- Sample ledger entries: the opening balance sheet of 2013 and one ordinary entry.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

INSERT INTO CONDIA (NLANC, EMPRESA, DTLAN, IE, BALCO, DC, VALOR, HISTO)
VALUES (1, 1, DATE '2013-01-02', 1, '311100', 'D', 1523478.90, 'Saldo de abertura - bancos conta movimento');
INSERT INTO CONDIA (NLANC, EMPRESA, DTLAN, IE, BALCO, DC, VALOR, HISTO)
VALUES (2, 1, DATE '2013-01-02', 2, '321100', 'C', 1523478.90, 'Saldo de abertura - patrimônio líquido');
INSERT INTO CONDIA (NLANC, EMPRESA, DTLAN, IE, BALCO, DC, VALOR, HISTO)
VALUES (3, 3, DATE '2013-01-02', 1, '311100', 'D', 214650.37, 'Saldo de abertura - conta do Fundo Municipal de Saúde');
INSERT INTO CONDIA (NLANC, EMPRESA, DTLAN, IE, BALCO, DC, VALOR, HISTO)
VALUES (4, 1, DATE '2013-02-15', 0, '111110', 'D', 18240.55, 'Arrecadação do IPTU de fevereiro');
