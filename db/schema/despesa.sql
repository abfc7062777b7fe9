-- Expenditure execution: the economic categories, the creditors, the
-- commitments ("empenhos") and their liquidations, with the view VIEWLIQ
-- through which the module reads the liquidations.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- Economic categories of expenditure, coded 9.9.99.99.99
-- (category, group, modality, element, sub-element).
CREATE TABLE TABCATEC (
    CATEC       VARCHAR(12) NOT NULL,
    NOME        VARCHAR(60) NOT NULL,
    CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC)
);

-- Creditors: suppliers, servants and anyone else a commitment pays.
CREATE TABLE DESFOR (
    CODIF         INTEGER NOT NULL,
    NOME          VARCHAR(60) NOT NULL,
    INSMF         VARCHAR(18),            -- CPF or CNPJ, with its punctuation
    TIPO_EMPRESA  VARCHAR(1),             -- '1' person, '2' company
    ENDER         VARCHAR(60),
    TELEF         VARCHAR(15),
    CEP           VARCHAR(9),
    CEPCI         VARCHAR(40),            -- city of the address
    UF            VARCHAR(2),
    CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

-- Commitments. NEMPG is the number the entity gives the commitment; PKEMP
-- the key. An annulment is a row with a negative VADEM that points at the
-- annulled commitment through PKEMPA.
CREATE TABLE DESPES (
    PKEMP            INTEGER NOT NULL,
    NEMPG            INTEGER NOT NULL,
    FICHA            INTEGER NOT NULL,    -- the budget allocation (DESDIS)
    CODIF            INTEGER NOT NULL,    -- the creditor (DESFOR)
    DATAE            TIMESTAMP NOT NULL,
    VADEM            NUMERIC(15,2) DEFAULT 0 NOT NULL,
    SATUA            NUMERIC(15,2) DEFAULT 0,    -- balance of the allocation after the commitment
    CATEC            VARCHAR(12),         -- the expense category with its element
    CATEGORIA        VARCHAR(1),          -- first digit of CATEC
    GRUPO            VARCHAR(1),          -- second digit of CATEC
    ELEMENTO         VARCHAR(2),          -- element of expense ('14' daily allowances)
    TPEM             VARCHAR(1),          -- kind: '1' ordinary, '2' estimated, '3' global
    PRODU            VARCHAR(250),        -- history text
    CONTRATO         VARCHAR(20),
    NUMLIC           VARCHAR(20),
    LICIT            VARCHAR(2),
    CODOBRA          INTEGER,
    CONVENIO         INTEGER,
    PKEMPA           INTEGER,             -- the annulled commitment of an annulment
    VARUR_TIPOFOLHA  VARCHAR(2),          -- payroll type of a payroll commitment
    CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP),
    CONSTRAINT FK_DESPES_DESFOR FOREIGN KEY (CODIF) REFERENCES DESFOR (CODIF)
);
CREATE INDEX IX_DESPES_FICHA ON DESPES (FICHA);
CREATE INDEX IX_DESPES_NEMPG ON DESPES (NEMPG);
-- The annulments of a commitment (SITUACAO sums them per commitment).
CREATE INDEX IX_DESPES_PKEMPA ON DESPES (PKEMPA);

-- Liquidations of the commitments, numbered per commitment (NUMSUB). A
-- reversal has a negative VADEM and names the liquidation it reverses in
-- NUMSUBA. DATAE keeps the time of the entry, not only its day.
CREATE TABLE DESLIQ (
    PKEMP            INTEGER NOT NULL,
    NUMSUB           INTEGER NOT NULL,
    NUMSUBA          INTEGER,
    DATAE            TIMESTAMP NOT NULL,
    VADEM            NUMERIC(15,2) DEFAULT 0 NOT NULL,
    VARUR_TIPOFOLHA  VARCHAR(2),
    CONSTRAINT PK_DESLIQ PRIMARY KEY (PKEMP, NUMSUB),
    CONSTRAINT FK_DESLIQ_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP)
);
CREATE INDEX IX_DESLIQ_DATAE ON DESLIQ (DATAE);

CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VARUR_TIPOFOLHA) AS
SELECT PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VARUR_TIPOFOLHA
FROM DESLIQ;
