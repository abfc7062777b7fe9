-- Bank accounts of the entities with the earmarking groups and codes of
-- their resources, and the extra-budget accounts.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- Earmarking of resources: groups and their codes.
CREATE TABLE VINGRUPO (
    VINGRUPO    VARCHAR(3) NOT NULL,
    NOME        VARCHAR(60),
    CONSTRAINT PK_VINGRUPO PRIMARY KEY (VINGRUPO)
);

CREATE TABLE VINCODIGO (
    VINGRUPO    VARCHAR(3) NOT NULL,
    VINCODIGO   VARCHAR(4) NOT NULL,
    NOME        VARCHAR(60),
    CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO),
    CONSTRAINT FK_VINCODIGO_VINGRUPO FOREIGN KEY (VINGRUPO) REFERENCES VINGRUPO (VINGRUPO)
);

-- Bank accounts (and the cash, bank '000').
--   TIPO: the kind of resource the account holds (ED, EA, FU, FA, QE, CE, DD,
--   TE education; SD, SA health; PR, AA own resources; others).
--   PODER_TCE, ORGAO_TCE: power and organ of the budget unit that owns the
--   account, set by the module's bank-account window.
CREATE TABLE DESCON (
    CONTA        VARCHAR(12) NOT NULL,   -- the product's code of the account
    EMPRESA      INTEGER NOT NULL,
    BANCO        VARCHAR(3) NOT NULL,
    AGENCIA      VARCHAR(6),
    CONTAC       VARCHAR(15),            -- the account number at the bank
    DTLAN        TIMESTAMP,              -- opening date
    SALDOINICIAL DOUBLE PRECISION DEFAULT 0 NOT NULL,
    TIPO         VARCHAR(2),
    BALCO        VARCHAR(6) NOT NULL,    -- ledger account
    RECUR        VARCHAR(16),            -- short description of the resource
    PODER_TCE    VARCHAR(2),
    ORGAO_TCE    VARCHAR(3),
    VINGRUPO     VARCHAR(3),
    VINCODIGO    VARCHAR(4),
    CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);
CREATE INDEX IX_DESCON_EMPRESA ON DESCON (EMPRESA);

-- Extra-budget accounts (the FICHA_EXTRA of DESDIS and RECDIS points here).
CREATE TABLE EXTRA (
    EXTRA       INTEGER NOT NULL,
    EMPRESA     INTEGER NOT NULL,
    DESCRICAO   VARCHAR(80),
    BALCO       VARCHAR(6),
    BALCO_TCE   VARCHAR(20),            -- the court's code of the account
    CONSTRAINT PK_EXTRA PRIMARY KEY (EXTRA)
);
