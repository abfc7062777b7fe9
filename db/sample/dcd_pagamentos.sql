-- Sample payments, extra-budget expenditure and transfers of São Bento do
-- Jaguaribe for March 2013 (keys 15001 and on): the bank documents of the
-- daily allowance paid on 4 March; the FUNDEB payroll paid in two parts, the
-- first through two payment orders and two bank documents (a long cheque
-- number and a transfer order), with the INSS and ISS withheld from it; a
-- payment of an annulment reversed; the INSS of February paid over from the
-- ordinary account with two withheld parts, the ISS of February paid from
-- the cash and its payment reversed; and the transfers between the
-- prefecture's accounts and to the health fund.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

INSERT INTO DESFOR (CODIF, NOME, INSMF, TIPO_EMPRESA, ENDER, TELEF, CEP, CEPCI, UF)
VALUES (15001, 'INSTITUTO NACIONAL DO SEGURO SOCIAL', '29.979.036/0001-40', '1', 'Rua Pedro Pereira, 383', NULL, '60035-000', 'Fortaleza', 'CE');

-- The payroll of the teachers: 30,000.00 on the 28th (two payment orders),
-- 15,000.00 on the 29th; 3,750.00 still to pay at the month's end.
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM) VALUES (14002, 1, 1, DATE '2013-03-28', 30000.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM) VALUES (14002, 2, 1, DATE '2013-03-29', 15000.00);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDEM, DTEMISSAO, VALOR) VALUES (14002, 1, 15001, DATE '2013-03-27', 20000.00);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDEM, DTEMISSAO, VALOR) VALUES (14002, 1, 15002, DATE '2013-03-27', 10000.00);
-- The payment of the annulment of the bookbinding, entered by mistake and
-- reversed the next day.
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM) VALUES (14008, 1, NULL, DATE '2013-03-27', -600.00);

-- Bank documents of the budget payments.
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, DTLAN, CHEQN, VALOR)
VALUES (15001, 3, 1, '1.1.01', DATE '2013-03-04', '15001', 320.00);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, DTLAN, CHEQN, VALOR)
VALUES (15002, 14002, 1, '1.1.02', DATE '2013-03-28', '98765432109876', 20000.00);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, DTLAN, CHEQN, VALOR)
VALUES (15003, 14002, 1, '1.1.02', DATE '2013-03-28', 'TED-0328', 10000.00);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, DTLAN, CHEQN, VALOR)
VALUES (15004, 14002, 2, '1.1.02', DATE '2013-03-29', '4712', 15000.00);

-- What was withheld from the payroll: INSS and ISS (revenue allocations 6 and 7).
INSERT INTO DESCSUB (ID, PKEMP, FICHA, VALOR) VALUES (15001, 14002, 6, 5362.50);
INSERT INTO DESCSUB (ID, PKEMP, FICHA, VALOR) VALUES (15002, 14002, 7, 487.50);

-- The INSS of February paid over on the 29th: a cheque whose number passes
-- 2147483647 and two withheld parts; the ISS of February (commitment 108,
-- paid on the 20th) from the cash, reversed on the 30th.
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU)
VALUES (15001, 15001, 11, 15001, TIMESTAMP '2013-03-29 00:00:00', 1190.10, 'OR', 'Recolhimento do INSS retido em fevereiro');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PRODU, PKEMPA)
VALUES (15002, 15002, 12, 4, TIMESTAMP '2013-03-30 00:00:00', -610.00, 'OR',
        'Estorno do recolhimento do ISS: guia paga em duplicidade', 8);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, DTLAN, CHEQN, VALOR)
VALUES (15011, 15001, 1, '1.1.01', DATE '2013-03-29', '4294967296', 1100.10);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, DTLAN, CHEQN, VALOR)
VALUES (15012, 15001, 1, '1.1.01', DATE '2013-03-29', 'DESCONTO', 50.00);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, DTLAN, CHEQN, VALOR)
VALUES (15013, 15001, 1, '1.1.01', DATE '2013-03-29', 'Desconto', 40.00);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, DTLAN, CHEQN, VALOR)
VALUES (15014, 8, 1, '1.1.00', DATE '2013-03-20', NULL, 610.00);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, DTLAN, CHEQN, VALOR)
VALUES (15015, 15002, 1, '1.1.01', DATE '2013-03-30', '000', -610.00);

-- Transfers: two on the 5th (one by cheque) and one on the 7th between the
-- prefecture's accounts; the health fund's share sent on the 5th.
INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CONTAORIGEM, CONTADESTINO, CHEQN, VALOR, NOME)
VALUES (15001, TIMESTAMP '2013-03-05 10:00:00', '1.1.01', '1.1.04', '4711', 52000.00, 'Provisão para a folha de pagamento de março');
INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CONTAORIGEM, CONTADESTINO, CHEQN, VALOR, NOME)
VALUES (15002, TIMESTAMP '2013-03-05 15:30:00', '1.1.01', '1.1.03', NULL, 5000.00, 'Contrapartida do convênio de estradas');
INSERT INTO TRANSFERENCIA (NTRANSF, DTLAN, CONTAORIGEM, CONTADESTINO, CHEQN, VALOR, NOME)
VALUES (15003, TIMESTAMP '2013-03-07 09:00:00', '1.1.02', '1.1.01', '0', 1200.00, 'Devolução de tarifa');
INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, DTLAN, CONTAORIGEM, CONTADESTINO, CHEQUE, VALOR, HISTO)
VALUES (15001, TIMESTAMP '2013-03-05 11:00:00', '1.1.01', '3.1.01', '98765432109', 18000.00, 'Repasse da contrapartida municipal da saúde');
