-- Revenue receipts of São Bento do Jaguaribe in March 2013 beside those of
-- movimentos.sql: a property tax paid by cheque by a person (CPF), a service
-- tax of a company (CNPJ) credited to the FUNDEB account, an annulment of a
-- receipt entered twice, and on the extra-budget side the INSS retained from
-- the health fund's commitment 105 (paid by a cheque whose number is beyond
-- the range of a 32-bit integer), an ISS retained from a provider nobody
-- identified, an INSS retained from a self-employed person and an annulment
-- of ISS retained in excess.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CODIF, PKEMP, CHEQUE)
VALUES (13001, 1, DATE '2013-03-12', DATE '2013-03-12', 850.00, 'IPTU quitado em cheque pelo contribuinte', '1.1.02', 1, NULL, '004512');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CODIF, PKEMP, CHEQUE)
VALUES (13002, 2, DATE '2013-03-15', DATE '2013-03-15', 2300.00, 'ISS de serviços de fornecimento de alimentação', '1.1.02', 4, NULL, NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CODIF, PKEMP, CHEQUE)
VALUES (13003, 1, DATE '2013-03-18', DATE '2013-03-18', -150.00, 'Anulação de IPTU arrecadado em duplicidade', '1.1.02', NULL, NULL, NULL);

INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CODIF, PKEMP, CHEQUE)
VALUES (13004, 6, DATE '2013-03-14', DATE '2013-03-14', 320.00, 'INSS retido do empenho 105 - medicamentos', '1.1.02', NULL, 5, '3000000001');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CODIF, PKEMP, CHEQUE)
VALUES (13005, 7, DATE '2013-03-21', DATE '2013-03-21', 95.00, 'ISS retido de prestador não identificado', '1.1.01', NULL, NULL, NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CODIF, PKEMP, CHEQUE)
VALUES (13006, 6, DATE '2013-03-28', DATE '2013-03-28', 210.00, 'INSS retido de serviço de autônomo', '1.1.01', 2, NULL, NULL);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CODIF, PKEMP, CHEQUE)
VALUES (13007, 7, DATE '2013-03-27', DATE '2013-03-27', -40.00, 'Anulação de ISS retido a maior', '1.1.01', NULL, NULL, NULL);
