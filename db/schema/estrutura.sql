-- Entities of the municipality and the budget structure: powers, organs and
-- units, with the court codes that the module keeps beside the product's codes.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- Powers of the product (the court's organs, OR).
CREATE TABLE TABPODER (
    PODER       VARCHAR(2) NOT NULL,
    NOME        VARCHAR(60),
    CODTCE      VARCHAR(20),            -- court code of the organ (OR)
    CONSTRAINT PK_TABPODER PRIMARY KEY (PODER)
);

-- Organs of the product (the court's budget units, UO).
CREATE TABLE TABORGAO (
    PODER       VARCHAR(2) NOT NULL,
    ORGAO       VARCHAR(3) NOT NULL,
    NOME        VARCHAR(60),
    CODTCE      VARCHAR(20),            -- court code of the budget unit (UO)
    CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO),
    CONSTRAINT FK_TABORGAO_TABPODER FOREIGN KEY (PODER) REFERENCES TABPODER (PODER)
);

-- Units of the product (the court's managing units, UG).
CREATE TABLE TABUNIDADE (
    PODER       VARCHAR(2) NOT NULL,
    ORGAO       VARCHAR(3) NOT NULL,
    UNIDADE     VARCHAR(2) NOT NULL,
    NOME        VARCHAR(60),
    CODLO       VARCHAR(8),             -- the unit's own code: power, organ and unit joined
    CODTCE      VARCHAR(20),            -- court code of the managing unit (UG)
    LEI_NUMERO  INTEGER,                -- number of the law that created the unit
    DT_LEI      DATE,                   -- date of that law
    CONSTRAINT PK_TABUNIDADE PRIMARY KEY (PODER, ORGAO, UNIDADE),
    CONSTRAINT FK_TABUNIDADE_TABORGAO FOREIGN KEY (PODER, ORGAO) REFERENCES TABORGAO (PODER, ORGAO)
);
CREATE UNIQUE INDEX UNQ_TABUNIDADE_CODLO ON TABUNIDADE (CODLO);

-- Entities whose accounts the database holds.
--   TIPO: 1 prefecture, 2 municipal chamber, 99 left out of the monthly
--   consolidation; any other value a managing unit (funds, autarchies, ...).
--   TIPO_TCE: the court's kind of entity (0 prefecture ... 99 contingency reserve).
CREATE TABLE TABEMPRESA (
    EMPRESA         INTEGER NOT NULL,
    NOME            VARCHAR(80) NOT NULL,
    TIPO            INTEGER NOT NULL,
    ADM             CHAR(1) DEFAULT 'D' NOT NULL,   -- administration: 'D' direct, 'I' indirect
    PODER           VARCHAR(2) NOT NULL,
    CODMUNTCE       INTEGER,            -- court code of the municipality
    TIPO_TCE        INTEGER,
    CGC             VARCHAR(18),        -- CNPJ of the organ
    ENDERECO        VARCHAR(60),
    BAIRRO          VARCHAR(60),
    CEP             VARCHAR(9),
    FONE            VARCHAR(15),
    FAX             VARCHAR(15),
    EMAIL_EMPRESA   VARCHAR(20),
    CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA),
    CONSTRAINT CK_TABEMPRESA_ADM CHECK (ADM IN ('D', 'I'))
);
