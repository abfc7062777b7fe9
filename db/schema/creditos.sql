-- Decrees that open additional credits and move amounts between
-- allocations, with the law that authorises each; every allocation movement
-- (DESALD) names the decree that made it.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

CREATE TABLE CADDECRETO (
    DECRETO     VARCHAR(10) NOT NULL,   -- number of the decree
    DTDECRETO   DATE,                   -- date of the decree
    LEI         VARCHAR(10),            -- number of the law that authorises it
    DTLEI       DATE,                   -- date of that law
    EMENTA      VARCHAR(200),           -- what the decree does
    CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

-- The decree of a movement (CADDECRETO); empty for movements of no decree.
ALTER TABLE DESALD ADD DECRETO VARCHAR(10);
CREATE INDEX IX_DESALD_DECRETO ON DESALD (DECRETO);

-- The kind of credit of an allocation takes two letters: 'EX' marks an
-- allocation opened by an extraordinary credit.
ALTER TABLE DESDIS ALTER COLUMN CREDITO TYPE VARCHAR(2);
