-- The client record of the product: one row per database (the municipality
-- whose accounts the database holds for one exercise year).
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

CREATE TABLE CADCLI (
    CGC         VARCHAR(18) NOT NULL,   -- CNPJ of the client, key of the row
    CLNT1       VARCHAR(80),            -- name of the client
    ENDERE      VARCHAR(60),            -- address
    CID         VARCHAR(40),            -- municipality (city) name
    UF          VARCHAR(2),
    CEP         VARCHAR(9),
    PRE         VARCHAR(60),            -- mayor
    MEXER       INTEGER NOT NULL,       -- exercise year of the database
    TCECE_REC   VARCHAR(10),            -- court codes of the organ (2) and budget unit (3) receiving revenues
    BLOQBANCO   CHAR(1) DEFAULT 'N' NOT NULL,   -- 'S' while the database is blocked for maintenance
    BLOQNOME    VARCHAR(60),            -- who blocked it
    BLOQMSG     VARCHAR(250),           -- why
    CONSTRAINT PK_CADCLI PRIMARY KEY (CGC),
    CONSTRAINT CK_CADCLI_BLOQBANCO CHECK (BLOQBANCO IN ('S', 'N'))
);
