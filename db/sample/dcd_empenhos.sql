-- Sample commitments, invoices and liquidations of São Bento do Jaguaribe for
-- March 2013 (keys 14001 and on): an ordinary commitment of the health fund
-- with an electronic invoice and its items, paid in April in two bank
-- documents; the estimated payroll commitment of the FUNDEB teachers with its
-- payroll liquidation; a global commitment of road works under an agreement,
-- on an allocation of the agreement's resource source, with a paper invoice
-- for its first measurement and a partial annulment; an estimated commitment
-- annulled whole; a service of the health fund liquidated and reversed; and a
-- commitment of December 2012 (restos a pagar) liquidated in March. Every
-- liquidation is on an allocation of the expenditure trial balance, so 612
-- and 302 agree.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- The commitments entered before the kinds took their two-letter codes
-- ('1' ordinary, '2' estimated), and the suppliers' kinds in the court's
-- coding ('1' company, '2' person), which the first suppliers had the other
-- way round.
UPDATE DESPES SET TPEM = 'OR' WHERE TPEM = '1';
UPDATE DESPES SET TPEM = 'ES' WHERE TPEM = '2';
UPDATE DESFOR SET TIPO_EMPRESA = '2' WHERE CODIF IN (1, 2, 3);
UPDATE DESFOR SET TIPO_EMPRESA = '1' WHERE CODIF = 4;

-- The prefecture's and the health fund's authorisers; the chamber has none of
-- its own (the first expense authoriser of VARUR_GEST stands in).
UPDATE TABEMPRESA SET CPF_AUTORID = '318.204.675-62', CPF_ORDENA = '318.204.675-62' WHERE EMPRESA = 1;
UPDATE TABEMPRESA SET CPF_AUTORID = '318.204.675-62', CPF_ORDENA = '752.816.493-37' WHERE EMPRESA = 3;

-- The teachers' salaries are payroll.
INSERT INTO VARUR_FOLHA (CATEC, TIPO) VALUES ('3.1.90.11.00', 'F');

-- Resource sources: the road agreement's transfer (court origin "9", other
-- origins, described by the commitment's history).
INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('1401', 'Convênio de Estradas Vicinais', 'V', '9');

-- The road works are committed on an allocation of their own source, with the
-- classification of the education works (its budget stays on allocation 6).
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, FONCODIGO, DOTAC, CREDITO, EXTRA)
VALUES (14001, 1, '22', '010', '01', '2201001', '12', '361', '0004', '1001', '1001', '4.4.90.51.00', '1401', 0, 'O', 'N');

INSERT INTO CADCONV (CONVENIO, DATA, OBJETO, VALOR)
VALUES (14001, DATE '2013-02-15', 'Pavimentação da estrada vicinal do Sítio Lagoa Seca', 150000.00);
INSERT INTO CADLIC (NUMLIC, DATAE) VALUES ('14001/2013', DATE '2013-03-04');
INSERT INTO CADLIC (NUMLIC, DATAE) VALUES ('14003/2013', DATE '2013-02-18');
INSERT INTO CADOBRA (SEQUENCIAL, DATAINI) VALUES (14001, DATE '2013-03-18');

INSERT INTO DESFOR (CODIF, NOME, INSMF, TIPO_EMPRESA, ENDER, TELEF, CEP, CEPCI, UF)
VALUES (14001, 'CONSTRUTORA VALE DO JAGUARIBE LTDA', '23.456.789/0001-10', '1', 'Rodovia CE-138, km 4', '(88)3521-4410', '63540-000', 'São Bento do Jaguaribe', 'CE');
INSERT INTO DESFOR (CODIF, NOME, INSMF, TIPO_EMPRESA, ENDER, TELEF, CEP, CEPCI, UF)
VALUES (14002, 'FOLHA DE PAGAMENTO DO MAGISTÉRIO', NULL, NULL, 'Praça Coronel Firmino Belém, 100', NULL, '63540-000', 'São Bento do Jaguaribe', 'CE');
INSERT INTO DESFOR (CODIF, NOME, INSMF, TIPO_EMPRESA, ENDER, TELEF, CEP, CEPCI, UF)
VALUES (14003, 'PAPELARIA E LIVRARIA CENTRAL LTDA', '34.567.890/0001-21', '1', 'Rua Major Facundo, 77', '(88)3521-2290', '63540-000', 'São Bento do Jaguaribe', 'CE');
INSERT INTO DESFOR (CODIF, NOME, INSMF, TIPO_EMPRESA, ENDER, TELEF, CEP, CEPCI, UF)
VALUES (14004, 'JOSÉ ERIVALDO MOREIRA DA SILVA', '012.345.678-90', NULL, 'Rua São Francisco, 310', NULL, '63540-000', 'São Bento do Jaguaribe', 'CE');

-- Commitments.
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SATUA, CATEC, CATEGORIA, GRUPO, ELEMENTO, TPEM, PRODU, NUMLIC, LICIT)
VALUES (14001, 14001, 8, 14003, TIMESTAMP '2013-03-07 00:00:00', 1850.00, 778150.00, '3.3.90.30.00', '3', '3', '30', 'OR',
        'Material de expediente para o Fundo Municipal de Saúde', '14001/2013', 'DL');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SATUA, CATEC, CATEGORIA, GRUPO, ELEMENTO, TPEM, PRODU, VARUR_TIPOFOLHA)
VALUES (14002, 14002, 7, 14002, TIMESTAMP '2013-03-01 00:00:00', 48750.00, 2876590.50, '3.1.90.11.00', '3', '1', '11', 'ES',
        'Folha de pagamento do magistério (FUNDEB 60%), março', 'F');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SATUA, CATEC, CATEGORIA, GRUPO, ELEMENTO, TPEM, PRODU, CONTRATO, NUMLIC, LICIT, CODOBRA, CONVENIO)
VALUES (14003, 14003, 14001, 14001, TIMESTAMP '2013-03-12 00:00:00', 120000.00, 780000.00, '4.4.90.51.00', '4', '4', '51', 'GL',
        'Pavimentação em pedra tosca da estrada vicinal do Sítio Lagoa Seca', '14003/2013', '14003/2013', 'TP', 14001, 14001);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SATUA, CATEC, CATEGORIA, GRUPO, ELEMENTO, TPEM, PRODU)
VALUES (14004, 14004, 9, 14004, TIMESTAMP '2013-03-14 00:00:00', 900.00, 95100.00, '3.3.90.36.00', '3', '3', '36', 'OR',
        'Serviço de manutenção do gerador do posto de saúde');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SATUA, CATEC, CATEGORIA, GRUPO, ELEMENTO, TPEM, PRODU)
VALUES (14005, 14005, 8, 14003, TIMESTAMP '2012-12-10 00:00:00', 2300.00, 0, '3.3.90.30.00', '3', '3', '30', 'OR',
        'Material de limpeza para as unidades de saúde (restos a pagar de 2012)');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SATUA, CATEC, CATEGORIA, GRUPO, ELEMENTO, TPEM, PRODU, PKEMPA)
VALUES (14006, 14006, 14001, 14001, TIMESTAMP '2013-03-29 00:00:00', -20000.00, 800000.00, '4.4.90.51.00', '4', '4', '51', 'GL',
        'Anulação parcial: trecho final da estrada excluído do contrato', 14003);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SATUA, CATEC, CATEGORIA, GRUPO, ELEMENTO, TPEM, PRODU)
VALUES (14007, 14007, 4, 14003, TIMESTAMP '2013-03-04 00:00:00', 600.00, 334900.00, '3.3.90.39.00', '3', '3', '39', 'ES',
        'Encadernação dos livros de registro da Secretaria');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SATUA, CATEC, CATEGORIA, GRUPO, ELEMENTO, TPEM, PRODU, PKEMPA)
VALUES (14008, 14008, 4, 14003, TIMESTAMP '2013-03-26 00:00:00', -600.00, 335500.00, '3.3.90.39.00', '3', '3', '39', 'ES',
        'Anulação: serviço não realizado', 14007);

-- Liquidations: the stationery, the payroll, the first measurement of the
-- road works, the generator service (reversed: the work was not accepted) and
-- the cleaning material of 2012.
INSERT INTO DESLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VARUR_TIPOFOLHA) VALUES (14001, 1, NULL, TIMESTAMP '2013-03-11 10:15:00', 1850.00, NULL);
INSERT INTO DESLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VARUR_TIPOFOLHA) VALUES (14002, 1, NULL, TIMESTAMP '2013-03-28 00:00:00', 48750.00, 'F');
INSERT INTO DESLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VARUR_TIPOFOLHA) VALUES (14003, 1, NULL, TIMESTAMP '2013-03-27 00:00:00', 30000.00, NULL);
INSERT INTO DESLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VARUR_TIPOFOLHA) VALUES (14004, 1, NULL, TIMESTAMP '2013-03-20 00:00:00', 900.00, NULL);
INSERT INTO DESLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VARUR_TIPOFOLHA) VALUES (14004, 2, 1, TIMESTAMP '2013-03-25 00:00:00', -900.00, NULL);
INSERT INTO DESLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VARUR_TIPOFOLHA) VALUES (14005, 1, NULL, TIMESTAMP '2013-03-06 00:00:00', 2300.00, NULL);

-- Invoices: the stationery's NF-e (key typed in groups of four, authorisation
-- number with its leading zeros) and the works' paper invoice, with their items.
INSERT INTO NOTA (PKEMP, NUMSUB, DTLAN, NOTA, CONTROLE, SERIE_SELO, NUMERO_SELO, CHAVE_NOTA, NFE_AUTORIZACAO, VALOR, VLR_BRUTO, VLR_DESCONTO)
VALUES (14001, 1, DATE '2013-03-11', '000.014.001', 'E', '1', NULL,
        '2313 0334 5678 9000 0121 5500 1000 0140 0110 0014 0016', '0000231300014001', 1850.00, 1850.00, 0);
INSERT INTO NOTA (PKEMP, NUMSUB, DTLAN, NOTA, CONTROLE, SERIE_SELO, NUMERO_SELO, CHAVE_NOTA, NFE_AUTORIZACAO, VALOR, VLR_BRUTO, VLR_DESCONTO)
VALUES (14003, 1, DATE '2013-03-27', '231', 'N', 'U', '14003', NULL, NULL, 29400.00, 30000.00, 600.00);

INSERT INTO DESLIQ_ITEM (PKEMP, NUMSUB, ITEM, DESCR, UND, QTD, VLUNIT, VLTOTAL)
VALUES (14001, 1, 1, 'Papel A4 75 g/m², caixa com 10 resmas', 'CX', 25, 52.0000, 1300.00);
INSERT INTO DESLIQ_ITEM (PKEMP, NUMSUB, ITEM, DESCR, UND, QTD, VLUNIT, VLTOTAL)
VALUES (14001, 1, 2, 'Caneta esferográfica azul, caixa com 50', 'CX', 20, 18.5000, 370.00);
INSERT INTO DESLIQ_ITEM (PKEMP, NUMSUB, ITEM, DESCR, UND, QTD, VLUNIT, VLTOTAL)
VALUES (14001, 1, 3, 'Pasta suspensa kraft', 'UN', 80, 2.2500, 180.00);
INSERT INTO DESLIQ_ITEM (PKEMP, NUMSUB, ITEM, DESCR, UND, QTD, VLUNIT, VLTOTAL)
VALUES (14003, 1, 1, 'Medição 01: regularização e compactação do leito', 'M2', 6000, 3.5000, 21000.00);
INSERT INTO DESLIQ_ITEM (PKEMP, NUMSUB, ITEM, DESCR, UND, QTD, VLUNIT, VLTOTAL)
VALUES (14003, 1, 2, 'Medição 01: pavimentação em pedra tosca', 'M2', 400, 22.5000, 9000.00);

-- The stationery is paid in April (after the sample month) from the health
-- fund's account: one payment order, two bank documents (the cheque and the
-- withheld part).
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DTPAG, VADEM) VALUES (14001, 1, 1, DATE '2013-04-05', 1850.00);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDEM, DTEMISSAO, VALOR) VALUES (14001, 1, 14001, DATE '2013-04-04', 1850.00);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, DTLAN, CHEQN, VALOR)
VALUES (14001, 14001, 1, '3.1.01', DATE '2013-04-05', '850101', 1813.00);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, CONTA, DTLAN, CHEQN, VALOR)
VALUES (14002, 14001, 1, '3.1.01', DATE '2013-04-05', 'DESCONTO', 37.00);

-- The contract of commitment 14003, with the creditor of its works.
INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, DTASSI) VALUES ('14003/2013', 1, 14001, DATE '2013-03-11');
