-- Entries of the daily ledger. The opening balance sheet is posted with
-- IE 1, 2 or 3 on the accounts of class 3.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

CREATE TABLE CONDIA (
    NLANC       INTEGER NOT NULL,       -- entry number
    EMPRESA     INTEGER NOT NULL,
    DTLAN       DATE NOT NULL,
    IE          SMALLINT NOT NULL,      -- kind of entry: 1, 2, 3 opening balance; 0 ordinary
    BALCO       VARCHAR(6) NOT NULL,    -- ledger account
    DC          CHAR(1) NOT NULL,       -- 'D' debit, 'C' credit
    VALOR       NUMERIC(15,2) NOT NULL,
    HISTO       VARCHAR(200),
    CONSTRAINT PK_CONDIA PRIMARY KEY (NLANC),
    CONSTRAINT CK_CONDIA_DC CHECK (DC IN ('D', 'C'))
);
CREATE INDEX IX_CONDIA_BALCO ON CONDIA (BALCO);
