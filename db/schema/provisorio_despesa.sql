-- The resource sources (FONCODIGO) that the commitment documents (601, 608)
-- join: only the columns they read.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

CREATE TABLE FONCODIGO (
    FONCODIGO     VARCHAR(4) NOT NULL,  -- resource source (DESDIS.FONCODIGO)
    FONCODIGOTCE  VARCHAR(4),           -- the court's code of the source's origin
    CONSTRAINT PK_FONCODIGO PRIMARY KEY (FONCODIGO)
);
