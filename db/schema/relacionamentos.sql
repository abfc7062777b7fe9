-- Resource sources of the product, with the court's code of each. The
-- allocations of DESDIS and RECDIS name their source in FONCODIGO.
--
-- The other court-code columns of the mappings live in the tables that
-- own them: PODER_TCE and ORGAO_TCE of DESCON (the budget unit of a bank
-- account, key CONTA), TCECE_REC of CADCLI (the unit receiving revenues,
-- key CGC) and BALCO_TCE of EXTRA (the court's extra-budget account, key
-- EXTRA).
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

CREATE TABLE FONCODIGO (
    FONCODIGO     VARCHAR(4) NOT NULL,     -- the product's code of the source
    FONCODIGODESC VARCHAR(250) NOT NULL,
    TIPO          CHAR(1) NOT NULL,        -- kind of source
    FONCODIGOTCE  VARCHAR(4),              -- the court's code, kept by the module's resource-source window
    CONSTRAINT PK_FONCODIGO PRIMARY KEY (FONCODIGO)
);
