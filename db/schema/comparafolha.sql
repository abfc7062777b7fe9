-- The payroll comparison: the organs of accountability of the entities with
-- the court's code of the municipality each belongs to. The comparison lists
-- the payroll liquidations of the entities whose organ (TABEMPRESA.CODIGO_ORG)
-- is one of the installation's municipality (CODIGO_MUN_ORG).
--
-- Other parts of the product define ORGAO_PRESTACAO and TABEMPRESA.CODIGO_ORG
-- as well, so each piece is added only when the database lacks it.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS(SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ORGAO_PRESTACAO')) THEN
        EXECUTE STATEMENT 'CREATE TABLE ORGAO_PRESTACAO (
            CODIGO_ORG  VARCHAR(2) NOT NULL,
            NOME        VARCHAR(80),
            CONSTRAINT PK_ORGAO_PRESTACAO PRIMARY KEY (CODIGO_ORG))';
    IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS
                   WHERE RDB$RELATION_NAME = 'TABEMPRESA' AND RDB$FIELD_NAME = 'CODIGO_ORG')) THEN
        EXECUTE STATEMENT 'ALTER TABLE TABEMPRESA ADD CODIGO_ORG VARCHAR(2)';
END^

SET TERM ; ^

-- The court's code of the municipality of the organ.
ALTER TABLE ORGAO_PRESTACAO ADD CODIGO_MUN_ORG INTEGER;
