-- The people responsible for the monthly delivery, kept by the module
-- (prefix VARUR_): the manager who generates the SIM files, the accountant
-- responsible for the accounting records sent and the accounting firm, and
-- the computing adviser with the adviser's firm. The table holds one record,
-- code 1.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

CREATE TABLE VARUR_RESP (
    CODIGO          INTEGER NOT NULL,
    GESTOR_CPF      VARCHAR(18),
    GESTOR_NOME     VARCHAR(40),
    GESTOR_CARGO    VARCHAR(2),         -- kind of office, as VARUR_GEST.CARGO
    CONT_CPF        VARCHAR(18),
    CONT_CRC        VARCHAR(18),        -- the accountant's council registration
    CONT_NOME       VARCHAR(40),
    EMP_CNPJ        VARCHAR(18),        -- the accounting firm
    EMP_NOME        VARCHAR(60),
    INF_CPF         VARCHAR(18),        -- the computing adviser
    INF_NOME        VARCHAR(40),
    INF_CNPJ        VARCHAR(18),        -- the adviser's firm
    INF_EMPRESA     VARCHAR(60),
    CONSTRAINT PK_VARUR_RESP PRIMARY KEY (CODIGO)
);
