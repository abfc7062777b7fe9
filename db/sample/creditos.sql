-- The decrees of São Bento do Jaguaribe's allocation movements of 2013 and
-- the credits of March beside those of movimentos.sql: a special credit that
-- opens a school transport allocation (no budget of its own), an
-- extraordinary credit against a dengue epidemic in the health fund,
-- supplementary credits funded by the financial surplus and by a loan, and
-- a transfer between the administration's allocations.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

INSERT INTO CADDECRETO (DECRETO, DTDECRETO, LEI, DTLEI, EMENTA)
VALUES ('003', DATE '2013-01-25', '1.187', DATE '2012-12-14', 'Transferência entre dotações da Câmara Municipal');
INSERT INTO CADDECRETO (DECRETO, DTDECRETO, LEI, DTLEI, EMENTA)
VALUES ('012', DATE '2013-02-14', '1.187', DATE '2012-12-14', 'Crédito suplementar à Secretaria de Administração e Finanças');
INSERT INTO CADDECRETO (DECRETO, DTDECRETO, LEI, DTLEI, EMENTA)
VALUES ('019', DATE '2013-03-08', '1.187', DATE '2012-12-14', 'Remanejamento de obras escolares para a remuneração do magistério');
INSERT INTO CADDECRETO (DECRETO, DTDECRETO, LEI, DTLEI, EMENTA)
VALUES ('020', DATE '2013-03-08', '1.203', DATE '2013-03-04', 'Crédito especial para o transporte escolar');
INSERT INTO CADDECRETO (DECRETO, DTDECRETO, LEI, DTLEI, EMENTA)
VALUES ('023', DATE '2013-03-20', '1.187', DATE '2012-12-14', 'Créditos suplementares ao Fundo de Saúde e à Administração');
INSERT INTO CADDECRETO (DECRETO, DTDECRETO, LEI, DTLEI, EMENTA)
VALUES ('024', DATE '2013-03-20', '1.204', DATE '2013-03-15', 'Crédito suplementar por operação de crédito para obras escolares');
INSERT INTO CADDECRETO (DECRETO, DTDECRETO, LEI, DTLEI, EMENTA)
VALUES ('025', DATE '2013-03-26', '1.205', DATE '2013-03-25', 'Crédito extraordinário para o combate à epidemia de dengue');
INSERT INTO CADDECRETO (DECRETO, DTDECRETO, LEI, DTLEI, EMENTA)
VALUES ('026', DATE '2013-03-27', '1.187', DATE '2012-12-14', 'Transferência do Gabinete da Prefeita para a Administração');

-- The movements of movimentos.sql were made by these decrees.
UPDATE DESALD SET DECRETO = '003' WHERE NLANC IN (1, 2);
UPDATE DESALD SET DECRETO = '012' WHERE NLANC IN (3, 4);
UPDATE DESALD SET DECRETO = '019' WHERE NLANC IN (5, 6);
UPDATE DESALD SET DECRETO = '023' WHERE NLANC IN (7, 8);

-- The allocations that the special and the extraordinary credits open.
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, FONCODIGO, DOTAC, CREDITO, EXTRA)
VALUES (13001, 1, '22', '010', '01', '2201001', '12', '361', '0004', '2004', '2004', '3.3.90.39.00', '1001', 0, 'E', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, FONCODIGO, DOTAC, CREDITO, EXTRA)
VALUES (13002, 3, '30', '010', '01', '3001001', '10', '301', '0005', '2005', '2005', '3.3.90.30.00', '1211', 0, 'EX', 'N');

-- Credits of March: IE 2 excess of revenue, 3 and 5 financial surplus,
-- 4 a loan; IE 9 moves an amount from one allocation to another.
INSERT INTO DESALD (NLANC, FICHA, DTLAN, IE, VALOR, HISTO, DECRETO)
VALUES (13001, 13001, DATE '2013-03-08', 2, 30000.00, 'Crédito especial - transporte escolar - Decreto 020/2013', '020');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, IE, VALOR, HISTO, DECRETO)
VALUES (13002, 13002, DATE '2013-03-26', 3, 18000.00, 'Crédito extraordinário - combate à dengue - Decreto 025/2013', '025');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, IE, VALOR, HISTO, DECRETO)
VALUES (13003, 4, DATE '2013-03-20', 5, 7500.00, 'Crédito suplementar por superávit financeiro - Decreto 023/2013', '023');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, IE, VALOR, HISTO, DECRETO)
VALUES (13004, 6, DATE '2013-03-20', 4, 40000.00, 'Crédito suplementar por operação de crédito - Decreto 024/2013', '024');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, IE, VALOR, HISTO, DECRETO)
VALUES (13005, 3, DATE '2013-03-27', 9, -3000.00, 'Transferência para os serviços da Administração - Decreto 026/2013', '026');
INSERT INTO DESALD (NLANC, FICHA, DTLAN, IE, VALOR, HISTO, DECRETO)
VALUES (13006, 4, DATE '2013-03-27', 9, 3000.00, 'Transferência do Gabinete da Prefeita - Decreto 026/2013', '026');
