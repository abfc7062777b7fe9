-- Product tables that the commitment document (601, 608) joins and that other
-- parts of the stand-in database define in full: procurement processes
-- (CADLIC), contracts (CONTRATOS), municipal works (CADOBRA) and resource
-- sources (FONCODIGO). Only the columns the commitment documents read are
-- here, until those definitions take their place.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

CREATE TABLE CADLIC (
    NUMLIC      VARCHAR(20) NOT NULL,   -- process number (DESPES.NUMLIC)
    DATAE       DATE,                   -- process date
    CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

CREATE TABLE CONTRATOS (
    CODIGO      VARCHAR(20) NOT NULL,   -- contract number (DESPES.CONTRATO)
    DTASSI      DATE,                   -- signing date
    CONSTRAINT PK_CONTRATOS PRIMARY KEY (CODIGO)
);

CREATE TABLE CADOBRA (
    SEQUENCIAL  INTEGER NOT NULL,       -- the work (DESPES.CODOBRA)
    DATAINI     DATE,                   -- start of the work
    CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

CREATE TABLE FONCODIGO (
    FONCODIGO     VARCHAR(4) NOT NULL,  -- resource source (DESDIS.FONCODIGO)
    FONCODIGOTCE  VARCHAR(4),           -- the court's code of the source's origin
    CONSTRAINT PK_FONCODIGO PRIMARY KEY (FONCODIGO)
);
