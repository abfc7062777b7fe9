-- Expenditure execution, continued: what the commitment, invoice and
-- liquidation documents read beyond despesa.sql and movimentos.sql. The
-- commitments' kinds and the entity's authorisers, the agreements, the
-- invoices recorded against commitments with the items of the liquidations
-- they support, the payment orders and payment splits of a commitment's
-- sub-number, and the liquidation views.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- The product codes a commitment's kind in two letters: 'OR' ordinary,
-- 'ES' estimated, 'GL' global. A payroll commitment's VARUR_TIPOFOLHA holds
-- the codes of VARUR_FOLHA.TIPO ('F' payroll, 'D' daily allowances), as its
-- liquidations do (DESLIQ, VIEWLIQ); NULL for any other commitment. A
-- supplier's TIPO_EMPRESA (DESFOR) is the court's kind of person: '1' a
-- company (CNPJ), '2' a person (CPF); empty, the documents tell them apart by
-- the length of INSMF.
ALTER TABLE DESPES ALTER COLUMN TPEM TYPE VARCHAR(2);

-- The CPF of the entity's authorising person and of its expense authoriser,
-- as the product keeps them (with their punctuation). When they are empty the
-- documents take the first expense authoriser registered in VARUR_GEST.
ALTER TABLE TABEMPRESA ADD CPF_AUTORID VARCHAR(18);
ALTER TABLE TABEMPRESA ADD CPF_ORDENA VARCHAR(18);

-- Agreements (convênios) under which commitments are made (DESPES.CONVENIO).
CREATE TABLE CADCONV (
    CONVENIO    INTEGER NOT NULL,
    DATA        DATE,                   -- signing date
    OBJETO      VARCHAR(120),
    VALOR       NUMERIC(15,2),
    CONSTRAINT PK_CADCONV PRIMARY KEY (CONVENIO)
);

-- Invoices (notas fiscais) recorded against a commitment: one invoice
-- supports one liquidation, the commitment's sub-number NUMSUB.
--   CONTROLE: 'E' electronic invoice (NF-e), anything else a paper one.
--   CHAVE_NOTA: the 44-digit access key of an NF-e, as typed (may hold
--   punctuation); NFE_AUTORIZACAO: its authorisation number, as typed.
CREATE TABLE NOTA (
    PKEMP            INTEGER NOT NULL,
    NUMSUB           INTEGER NOT NULL,
    DTLAN            DATE NOT NULL,          -- date the invoice was entered
    NOTA             VARCHAR(20),            -- the invoice's number
    CONTROLE         VARCHAR(1),
    SERIE_SELO       VARCHAR(5),
    NUMERO_SELO      VARCHAR(20),
    CHAVE_NOTA       VARCHAR(60),
    NFE_AUTORIZACAO  VARCHAR(30),
    VALOR            NUMERIC(15,2),          -- net value
    VLR_BRUTO        NUMERIC(15,2),
    VLR_DESCONTO     NUMERIC(15,2),
    CONSTRAINT PK_NOTA PRIMARY KEY (PKEMP, NUMSUB),
    CONSTRAINT FK_NOTA_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP)
);
CREATE INDEX IX_NOTA_DTLAN ON NOTA (DTLAN);

-- The items of a liquidation, as its invoice lists them.
CREATE TABLE DESLIQ_ITEM (
    PKEMP       INTEGER NOT NULL,
    NUMSUB      INTEGER NOT NULL,
    ITEM        INTEGER NOT NULL,
    DESCR       VARCHAR(510),
    UND         VARCHAR(10),
    QTD         NUMERIC(15,3),
    VLUNIT      NUMERIC(15,4),
    VLTOTAL     NUMERIC(15,2),
    CONSTRAINT PK_DESLIQ_ITEM PRIMARY KEY (PKEMP, NUMSUB, ITEM),
    CONSTRAINT FK_DESLIQ_ITEM_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP)
);

-- The items with the commitment in NF: the items of a commitment's invoices
-- are the rows whose NF is its PKEMP, and those of one invoice the rows of
-- its sub-number too.
CREATE VIEW VIEWLIQ_ITEM (NF, NUMSUB, ITEM, DESCR, UND, QTD, VLUNIT, VLTOTAL) AS
SELECT PKEMP, NUMSUB, ITEM, DESCR, UND, QTD, VLUNIT, VLTOTAL
FROM DESLIQ_ITEM;

-- Payment orders issued for a commitment's sub-number (several orders may
-- pay one sub-number).
CREATE TABLE SUBORD (
    PKEMP       INTEGER NOT NULL,
    NUMSUB      INTEGER NOT NULL,
    ORDEM       INTEGER NOT NULL,
    DTEMISSAO   DATE,
    VALOR       NUMERIC(15,2),
    CONSTRAINT PK_SUBORD PRIMARY KEY (PKEMP, NUMSUB, ORDEM),
    CONSTRAINT FK_SUBORD_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP)
);

-- Payment splits: how the payment of a commitment's sub-number was shared
-- among bank accounts (DESCON.CONTA), one row per bank document.
--   CHEQN: the cheque or bank document number; 'DESCONTO' marks the part
--   withheld from the payment.
CREATE TABLE RATEIO_PAGAMENTO (
    ID          INTEGER NOT NULL,
    PKEMP       INTEGER NOT NULL,
    NUMSUB      INTEGER NOT NULL,
    CONTA       VARCHAR(12),
    DTLAN       DATE,
    CHEQN       VARCHAR(20),
    VALOR       NUMERIC(15,2),
    CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID),
    CONSTRAINT FK_RATEIO_PAGAMENTO_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP)
);
CREATE INDEX IX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP, NUMSUB);
CREATE INDEX IX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);

-- The liquidations as the module reads them. NUMSUBA links a reversal and the
-- liquidation it reverses, from both ends: a reversal (negative VADEM) holds
-- the number of the liquidation it reverses (DESLIQ.NUMSUBA), and a reversed
-- liquidation holds the number of its reversal (the first one, when it was
-- reversed in parts), so that the reversal document finds the reversed
-- liquidation of a reversal R as the row with NUMSUBA = R.NUMSUB. A
-- liquidation never reversed has no NUMSUBA. VARUR_TIPOFOLHA holds the same
-- codes as VARUR_FOLHA.TIPO ('F' payroll, 'D' daily allowances), NULL for
-- any other liquidation.
CREATE OR ALTER VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VARUR_TIPOFOLHA) AS
SELECT L.PKEMP, L.NUMSUB,
       CASE WHEN L.VADEM < 0 THEN L.NUMSUBA
            ELSE (SELECT MIN(R.NUMSUB) FROM DESLIQ R
                  WHERE R.PKEMP = L.PKEMP AND R.NUMSUBA = L.NUMSUB AND R.VADEM < 0) END,
       L.DATAE, L.VADEM, L.VARUR_TIPOFOLHA
FROM DESLIQ L;
