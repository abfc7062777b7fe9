-- Sample resource sources, an extra-budget account used by two pairs of
-- allocations and a bank account without its budget unit, for the mapping
-- windows of São Bento do Jaguaribe, 2013. None of them moves money, so the
-- documents of the sample months stay as they are.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- The sources the allocations use carry the court's code; the agreements'
-- source has none yet.
INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('1001', 'Recursos Ordinários do Tesouro Municipal', 'O', 'P');
INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('1101', 'FUNDEB - Manutenção e Desenvolvimento da Educação Básica', 'V', 'F');
INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('1211', 'Atenção Básica - Transferências do SUS', 'V', 'S');
INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('1900', 'Convênios com o Estado - Estradas Vicinais', 'V', NULL);

-- Payroll loans withheld by the prefecture: one expenditure allocation and
-- two revenue allocations (the bank's and the cooperative's), so the
-- account stands in two pairs. Its court code is not in the sample code
-- table of extra-budget accounts.
INSERT INTO EXTRA (EXTRA, EMPRESA, DESCRICAO, BALCO, BALCO_TCE) VALUES (19001, 1, 'Consignações de empréstimos em folha', '218819', '218819001');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, DOTAC, EXTRA, BALCO, FICHA_EXTRA, COD_TCE, BALCO_TCE)
VALUES (19001, 1, '21', '010', '01', '2101001', 0, 'S', '218819', 19001, NULL, '21881900100');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, FICHA_EXTRA, COD_TCE, BALCO_TCE)
VALUES (19001, 1, '2.1.8.8.19.01', 'S', '218819', 19001, NULL, '21881900100');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, FICHA_EXTRA, COD_TCE, BALCO_TCE)
VALUES (19002, 1, '2.1.8.8.19.02', 'S', '218819', 19001, NULL, '21881900100');

-- The health fund's own-revenue account, opened without a balance and not
-- yet given its budget unit.
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, DTLAN, SALDOINICIAL, TIPO, BALCO, RECUR, PODER_TCE, ORGAO_TCE)
VALUES ('19.0.01', 3, '001', '1234-5', '19.001-9', TIMESTAMP '2013-02-01 00:00:00', 0, 'SA', '312119', 'Receita Própria', NULL, NULL);
