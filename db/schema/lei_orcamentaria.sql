-- The budget law of the exercise: its parameters, the expenditure
-- appropriations and revenue estimates it approved, and the code tables of
-- programmes, projects and activities and revenue items.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- Parameters of the budget law (the first row counts).
CREATE TABLE PARAMORC (
    CODIGO        INTEGER NOT NULL,
    LEI           VARCHAR(10),            -- number of the budget law
    PERCE         NUMERIC(5,2),           -- supplementation the law allows, in percent
    DTLEI         DATE,                   -- date of the law
    DTPUBLICACAO  DATE,                   -- date of its publication
    CONSTRAINT PK_PARAMORC PRIMARY KEY (CODIGO)
);

-- Government programmes.
CREATE TABLE TABPROGRAMA (
    PROGRAMA    VARCHAR(4) NOT NULL,
    NOME        VARCHAR(120),
    CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

-- Projects and activities: the first digit is the kind (1 project,
-- 2 activity, 0 special operation), the other three the number.
CREATE TABLE TABPROJATIV (
    PROJATIV    VARCHAR(4) NOT NULL,
    NOME        VARCHAR(120),
    INDICADOR   VARCHAR(255),           -- what the project or activity delivers
    CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

-- Expenditure appropriations of the budget law, one per allocation.
--   ESFERA: budget sphere; 10 (health) and 20 (social assistance and
--   welfare) make the social security budget, any other value (30) the
--   fiscal budget.
CREATE TABLE DESORC (
    FICHA       INTEGER NOT NULL,
    EMPRESA     INTEGER NOT NULL,
    PODER       VARCHAR(2),
    ORGAO       VARCHAR(3),
    UNIDADE     VARCHAR(2),
    FUNCAO      VARCHAR(2),
    SUBFUNCAO   VARCHAR(3),
    PROGRAMA    VARCHAR(4),
    PROJATIV    VARCHAR(4),
    ACAO        VARCHAR(4),
    CATEC       VARCHAR(12),
    ESFERA      SMALLINT,
    DOTAC       NUMERIC(15,2) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_DESORC PRIMARY KEY (FICHA)
);
CREATE INDEX IX_DESORC_EMPRESA ON DESORC (EMPRESA);

-- Revenue items, coded 9.9.9.9.99.99 (category, source, sub-source, heading,
-- sub-heading, item).
CREATE TABLE RECTAB (
    CODRE       VARCHAR(13) NOT NULL,
    NOMRE       VARCHAR(120),
    CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

-- Revenue estimates of the budget law, one per revenue allocation (RECDIS).
CREATE TABLE RECORC (
    FICHA       INTEGER NOT NULL,
    EMPRESA     INTEGER NOT NULL,
    CODRE       VARCHAR(13) NOT NULL,
    TOTOR       NUMERIC(15,2) DEFAULT 0 NOT NULL,   -- estimated revenue
    CONSTRAINT PK_RECORC PRIMARY KEY (FICHA)
);
CREATE INDEX IX_RECORC_EMPRESA ON RECORC (EMPRESA);
