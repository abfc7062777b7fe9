-- Budget allocations of expenditure and revenue ("fichas"). Rows with
-- EXTRA = 'S' are extra-budget accounts rather than budget allocations.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

CREATE TABLE DESDIS (
    FICHA       INTEGER NOT NULL,
    EMPRESA     INTEGER NOT NULL,
    PODER       VARCHAR(2),
    ORGAO       VARCHAR(3),
    UNIDADE     VARCHAR(2),
    CODLO       VARCHAR(8),             -- the unit's own code (TABUNIDADE.CODLO)
    FUNCAO      VARCHAR(2),
    SUBFUNCAO   VARCHAR(3),
    PROGRAMA    VARCHAR(4),
    PROJATIV    VARCHAR(4),             -- kind (1 project, 2 activity) and number
    ACAO        VARCHAR(4),
    CATEC       VARCHAR(12),            -- expense category, e.g. 3.3.90.30.00
    FONCODIGO   VARCHAR(4),             -- resource source
    DOTAC       NUMERIC(15,2) DEFAULT 0 NOT NULL,   -- budgeted amount
    CREDITO     CHAR(1),                -- kind of credit
    EXTRA       CHAR(1) DEFAULT 'N' NOT NULL,
    BALCO       VARCHAR(6),             -- ledger account
    FICHA_EXTRA INTEGER,                -- the extra-budget account of an EXTRA row
    COD_TCE     VARCHAR(20),            -- court code of an extra-budget account
    BALCO_TCE   VARCHAR(20),            -- former place of that code
    CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA),
    CONSTRAINT CK_DESDIS_EXTRA CHECK (EXTRA IN ('S', 'N'))
);
CREATE INDEX IX_DESDIS_EMPRESA ON DESDIS (EMPRESA);
CREATE INDEX IX_DESDIS_UNIDADE ON DESDIS (PODER, ORGAO, UNIDADE);

CREATE TABLE RECDIS (
    FICHA       INTEGER NOT NULL,
    EMPRESA     INTEGER NOT NULL,
    CODRE       VARCHAR(13),            -- revenue code, e.g. 1.1.1.2.02.00
    FONCODIGO   VARCHAR(4),
    EXTRA       CHAR(1) DEFAULT 'N' NOT NULL,
    BALCO       VARCHAR(6),
    FICHA_EXTRA INTEGER,
    COD_TCE     VARCHAR(20),
    BALCO_TCE   VARCHAR(20),
    CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA),
    CONSTRAINT CK_RECDIS_EXTRA CHECK (EXTRA IN ('S', 'N'))
);
CREATE INDEX IX_RECDIS_EMPRESA ON RECDIS (EMPRESA);
