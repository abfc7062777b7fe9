-- The product's asset register: destinations (the budget unit that holds an
-- asset), sectors inside a destination, the assets with their current sector,
-- and the movements of each asset (incorporation, revaluation, write-off).
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- Destinations: the power, organ and unit of the product (TABUNIDADE) that
-- answers for the assets of its sectors. Power + organ + unit joined is the
-- unit's CODLO, which names its managers in VARUR_GEST.
CREATE TABLE PT_CADPATD (
    CODIGO_DES      INTEGER NOT NULL,
    NOME_DES        VARCHAR(60),
    PODER_DES       VARCHAR(2),
    ORGAO_DES       VARCHAR(3),
    UNIDADE_DES     VARCHAR(2),
    CONSTRAINT PK_PT_CADPATD PRIMARY KEY (CODIGO_DES)
);

-- Sectors (rooms, depots, schools ...) of a destination.
CREATE TABLE PT_CADPATS (
    CODIGO_SET      INTEGER NOT NULL,
    NOME_SET        VARCHAR(60),
    CODIGO_DES_SET  INTEGER,
    CONSTRAINT PK_PT_CADPATS PRIMARY KEY (CODIGO_SET),
    CONSTRAINT FK_PT_CADPATS_DES FOREIGN KEY (CODIGO_DES_SET) REFERENCES PT_CADPATD (CODIGO_DES)
);

-- Assets. CODIGO_PAT is the asset's number (its tag); the entity that owns
-- it, its kind, the commitment it was bought by (the number as the entity
-- writes it, "123/2013") and the sector where it is now.
CREATE TABLE PT_CADPAT (
    CODIGO_PAT          INTEGER NOT NULL,
    DISCR_PAT           VARCHAR(1000),
    CODIGO_TIP_PAT      INTEGER,            -- kind of asset (1 movable, 2 real estate ...)
    NEMPG_PAT           VARCHAR(20),
    EMPRESA_PAT         INTEGER,
    CODIGO_SET_ATU_PAT  INTEGER,
    CONSTRAINT PK_PT_CADPAT PRIMARY KEY (CODIGO_PAT),
    CONSTRAINT FK_PT_CADPAT_SET FOREIGN KEY (CODIGO_SET_ATU_PAT) REFERENCES PT_CADPATS (CODIGO_SET)
);

-- Movements of the assets.
--   TIPO_MOV: 'A' incorporation, 'R' revaluation, 'B' write-off,
--   'T' transfer between sectors (not reported).
CREATE TABLE PT_MOVBEM (
    CODIGO_MOV      INTEGER NOT NULL,
    CODIGO_PAT_MOV  INTEGER NOT NULL,
    DATA_MOV        DATE NOT NULL,
    VALOR_MOV       NUMERIC(15,2),
    TIPO_MOV        CHAR(1) NOT NULL,
    HISTORICO_MOV   VARCHAR(300),
    CONSTRAINT PK_PT_MOVBEM PRIMARY KEY (CODIGO_MOV),
    CONSTRAINT FK_PT_MOVBEM_PAT FOREIGN KEY (CODIGO_PAT_MOV) REFERENCES PT_CADPAT (CODIGO_PAT)
);
CREATE INDEX IX_PT_MOVBEM_DATA ON PT_MOVBEM (DATA_MOV);

-- The entity's organ code (the court's organ of the entity), which the asset
-- documents read beside the entity. Other parts of the product read it too,
-- so it is added only when the table does not have it yet.
SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS
                   WHERE RDB$RELATION_NAME = 'TABEMPRESA' AND RDB$FIELD_NAME = 'CODIGO_ORG')) THEN
        EXECUTE STATEMENT 'ALTER TABLE TABEMPRESA ADD CODIGO_ORG VARCHAR(2)';
END^

SET TERM ; ^
