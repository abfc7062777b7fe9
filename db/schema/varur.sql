-- Tables that the module itself keeps in the product database (prefix VARUR_).
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- Managers and authorisers of the managing units.
--   TIPO: '1' authoriser of expenses, '2' responsible for the assets,
--   '3' responsible for procurement.
CREATE TABLE VARUR_GEST (
    CODIGO      INTEGER NOT NULL,
    CPF         VARCHAR(18),
    INGRESSO    VARCHAR(1),             -- form of entry into the public service
    VINCULO     VARCHAR(1),             -- bond with the public body
    NOMEACAO    VARCHAR(10),            -- appointment act
    DT_INICIO   DATE,
    DT_FIM      DATE,
    NOME        VARCHAR(40),
    CARGO       VARCHAR(2),             -- kind of office
    TIPO        VARCHAR(1),
    CODLO       VARCHAR(8),             -- the managing unit (TABUNIDADE.CODLO)
    CODAUDESP   VARCHAR(2),
    CODIGO_ORG  VARCHAR(2),
    CONSTRAINT PK_VARUR_GEST PRIMARY KEY (CODIGO)
);
CREATE INDEX IX_VARUR_GEST_CODLO ON VARUR_GEST (CODLO);

CREATE SEQUENCE GEN_VARUR_GEST;

SET TERM ^ ;

-- The database numbers every new record: the window sends 0, the import of a
-- file sends the line number.
CREATE TRIGGER VARUR_GEST_BI FOR VARUR_GEST
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    NEW.CODIGO = NEXT VALUE FOR GEN_VARUR_GEST;
END^

SET TERM ; ^
