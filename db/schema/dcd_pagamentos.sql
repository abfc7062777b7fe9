-- Payments, extra-budget expenditure and transfers: what the payment
-- documents read beyond despesa.sql, movimentos.sql and dcd_empenhos.sql.
-- The payments as the module reads them (one row per payment order), the
-- amount still to pay of every commitment at a date, the deductions withheld
-- from payments, and the transfers between bank accounts and between
-- entities.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- The payments with the allocation of their commitment, one row per payment
-- order (SUBORD) of the payment's sub-number with the order's value; a
-- payment without orders comes once with its own value. The orders of a
-- payment add up to it, so sums over the view are the payments' sums.
CREATE OR ALTER VIEW VIEWVAPAG (PKEMP, NUMSUB, FICHA, DTPAG, VAPAG) AS
SELECT S.PKEMP, S.NUMSUB, P.FICHA, S.DTPAG, S.VADEM
FROM DESSUB S
JOIN DESPES P ON P.PKEMP = S.PKEMP
WHERE NOT EXISTS (SELECT 1 FROM SUBORD O WHERE O.PKEMP = S.PKEMP AND O.NUMSUB = S.NUMSUB)
UNION ALL
SELECT S.PKEMP, S.NUMSUB, P.FICHA, S.DTPAG, O.VALOR
FROM DESSUB S
JOIN DESPES P ON P.PKEMP = S.PKEMP
JOIN SUBORD O ON O.PKEMP = S.PKEMP AND O.NUMSUB = S.NUMSUB;

-- Deductions withheld from the payments of a commitment, each credited to a
-- revenue allocation (RECDIS.FICHA; extra-budget when RECDIS.EXTRA = 'S').
CREATE TABLE DESCSUB (
    ID          INTEGER NOT NULL,
    PKEMP       INTEGER NOT NULL,
    FICHA       INTEGER NOT NULL,
    VALOR       NUMERIC(15,2) NOT NULL,
    CONSTRAINT PK_DESCSUB PRIMARY KEY (ID),
    CONSTRAINT FK_DESCSUB_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP)
);
CREATE INDEX IX_DESCSUB_PKEMP ON DESCSUB (PKEMP);

-- Transfers between two bank accounts of an entity (DESCON.CONTA). NOME is
-- the reason; CHEQN the cheque or bank document number, if any.
CREATE TABLE TRANSFERENCIA (
    NTRANSF       INTEGER NOT NULL,
    DTLAN         TIMESTAMP NOT NULL,
    CONTAORIGEM   VARCHAR(12) NOT NULL,
    CONTADESTINO  VARCHAR(12) NOT NULL,
    CHEQN         VARCHAR(20),
    VALOR         NUMERIC(15,2) NOT NULL,
    NOME          VARCHAR(255),
    CONSTRAINT PK_TRANSFERENCIA PRIMARY KEY (NTRANSF)
);
CREATE INDEX IX_TRANSFERENCIA_DTLAN ON TRANSFERENCIA (DTLAN);

-- Transfers from an account of one entity to an account of another.
CREATE TABLE TRANSFENTIDADE (
    TRANSFENTIDADE  INTEGER NOT NULL,
    DTLAN           TIMESTAMP NOT NULL,
    CONTAORIGEM     VARCHAR(12) NOT NULL,
    CONTADESTINO    VARCHAR(12) NOT NULL,
    CHEQUE          VARCHAR(20),
    VALOR           NUMERIC(15,2) NOT NULL,
    HISTO           VARCHAR(400),
    CONSTRAINT PK_TRANSFENTIDADE PRIMARY KEY (TRANSFENTIDADE)
);
CREATE INDEX IX_TRANSFENTIDADE_DTLAN ON TRANSFENTIDADE (DTLAN);

-- What is still to pay of every commitment at the end of a day: its value,
-- less its annulments (DESPES rows naming it in PKEMPA) and its payments
-- (reversals add back) up to that day. A commitment's payments are found by
-- its key alone ("+ 0" keeps the engine from also reading the date index up
-- to that day for every commitment).
SET TERM ^ ;
CREATE PROCEDURE SITUACAO (DATA DATE)
RETURNS (
    PKEMP   INTEGER,
    APAGAR  NUMERIC(18,2))
AS
BEGIN
    FOR SELECT E.PKEMP,
               E.VADEM
               + COALESCE((SELECT SUM(N.VADEM) FROM DESPES N
                           WHERE N.PKEMPA = E.PKEMP AND N.DATAE < :DATA + 1), 0)
               - COALESCE((SELECT SUM(S.VADEM) FROM DESSUB S
                           WHERE S.PKEMP = E.PKEMP AND S.DTPAG + 0 <= :DATA), 0)
        FROM DESPES E
        ORDER BY E.PKEMP
        INTO :PKEMP, :APAGAR
    DO
        SUSPEND;
END^
SET TERM ; ^
