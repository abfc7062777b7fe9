-- Budget execution beside the commitments and liquidations: the movements of
-- the allocations, the payments (with the view VIEWVAPAG), the revenue
-- receipts and the selectable procedure RECEITA_NIVEL that sums the revenue
-- of each revenue allocation for a month.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- Movements of the expenditure allocations (DESDIS). A positive VALOR adds to
-- the allocation, a negative one takes from it.
--   IE: kind of movement: 1 supplementary credit, 2 special credit,
--   3 extraordinary credit, 4 annulment of allocation, 8 reallocation and
--   9 transfer between allocations (the amount leaves one allocation and
--   enters another).
CREATE TABLE DESALD (
    NLANC       INTEGER NOT NULL,
    FICHA       INTEGER NOT NULL,
    DTLAN       DATE NOT NULL,
    IE          SMALLINT NOT NULL,
    VALOR       NUMERIC(15,2) NOT NULL,
    HISTO       VARCHAR(200),
    CONSTRAINT PK_DESALD PRIMARY KEY (NLANC)
);
CREATE INDEX IX_DESALD_FICHA ON DESALD (FICHA);
CREATE INDEX IX_DESALD_DTLAN ON DESALD (DTLAN);

-- Payments of the commitments, numbered per commitment (NUMSUB). A reversal
-- has a negative VADEM.
CREATE TABLE DESSUB (
    PKEMP       INTEGER NOT NULL,
    NUMSUB      INTEGER NOT NULL,
    NUMLIQ      INTEGER,                -- the liquidation paid (DESLIQ.NUMSUB)
    DTPAG       DATE NOT NULL,
    VADEM       NUMERIC(15,2) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB),
    CONSTRAINT FK_DESSUB_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP)
);
CREATE INDEX IX_DESSUB_DTPAG ON DESSUB (DTPAG);

-- The payments with the allocation of their commitment: budget payments and
-- the payments of the extra-budget accounts (commitments on DESDIS rows with
-- EXTRA = 'S').
CREATE VIEW VIEWVAPAG (PKEMP, NUMSUB, FICHA, DTPAG, VAPAG) AS
SELECT S.PKEMP, S.NUMSUB, P.FICHA, S.DTPAG, S.VADEM
FROM DESSUB S
JOIN DESPES P ON P.PKEMP = S.PKEMP;

-- Revenue receipts on the revenue allocations (RECDIS), budget and
-- extra-budget. An annulment has a negative VAREC.
CREATE TABLE RECEIT (
    NLANC       INTEGER NOT NULL,
    FICHA       INTEGER NOT NULL,
    DTLAN       DATE NOT NULL,          -- date of the entry
    DTREC       DATE,                   -- date the money came in
    VAREC       NUMERIC(15,2) NOT NULL,
    HISTO       VARCHAR(200),
    CONTA       VARCHAR(12),            -- the bank account (DESCON)
    CODIF       INTEGER,                -- who paid, for retained amounts (DESFOR)
    PKEMP       INTEGER,                -- the commitment a retention comes from
    CHEQUE      VARCHAR(15),
    CONSTRAINT PK_RECEIT PRIMARY KEY (NLANC)
);
CREATE INDEX IX_RECEIT_FICHA ON RECEIT (FICHA);
CREATE INDEX IX_RECEIT_DTLAN ON RECEIT (DTLAN);

-- The court codes of the power and budget unit that keep an extra-budget
-- account: two characters each, power first.
ALTER TABLE EXTRA ADD IDCODLO VARCHAR(8);

-- The revenue of every revenue allocation for a month: its estimate
-- (RECORC), the receipts of the month and those from the start of the year to
-- the month's end. N2 to N6 are the levels of its revenue code: the first two
-- to six groups of the dotted code, a level the code does not reach left
-- NULL, so the most detailed non-null level is the code itself (a code
-- without points is taken whole as N6).
SET TERM ^ ;
CREATE PROCEDURE RECEITA_NIVEL (DATA_INICIAL DATE, DATA_FINAL DATE)
RETURNS (
    FICHA           INTEGER,
    N2              VARCHAR(13),
    N3              VARCHAR(13),
    N4              VARCHAR(13),
    N5              VARCHAR(13),
    N6              VARCHAR(13),
    ORCADA_INICIAL  NUMERIC(18,2),
    MES             NUMERIC(18,2),
    ATUAL           NUMERIC(18,2))
AS
DECLARE VARIABLE CODRE VARCHAR(13);
DECLARE VARIABLE NIVEL VARCHAR(13);
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE GRUPO INTEGER;
DECLARE VARIABLE TAMANHO INTEGER;
DECLARE VARIABLE DIA_SEGUINTE DATE;
BEGIN
    DIA_SEGUINTE = DATA_FINAL + 1;
    FOR SELECT R.FICHA, TRIM(R.CODRE) FROM RECDIS R ORDER BY R.FICHA INTO :FICHA, :CODRE DO
    BEGIN
        N2 = NULL;
        N3 = NULL;
        N4 = NULL;
        N5 = NULL;
        N6 = NULL;
        GRUPO = 1;
        I = 1;
        TAMANHO = CHAR_LENGTH(COALESCE(CODRE, ''));
        -- Each point ends a group: the text before it is the level of that group.
        WHILE (I <= TAMANHO + 1) DO
        BEGIN
            IF (I > TAMANHO OR SUBSTRING(CODRE FROM I FOR 1) = '.') THEN
            BEGIN
                NIVEL = SUBSTRING(CODRE FROM 1 FOR I - 1);
                IF (GRUPO = 2) THEN N2 = NIVEL;
                ELSE IF (GRUPO = 3) THEN N3 = NIVEL;
                ELSE IF (GRUPO = 4) THEN N4 = NIVEL;
                ELSE IF (GRUPO = 5) THEN N5 = NIVEL;
                ELSE IF (GRUPO = 6) THEN N6 = NIVEL;
                GRUPO = GRUPO + 1;
            END
            I = I + 1;
        END
        IF (GRUPO = 2 AND TAMANHO > 0) THEN
            N6 = CODRE;

        ORCADA_INICIAL = COALESCE((SELECT SUM(O.TOTOR) FROM RECORC O WHERE O.FICHA = :FICHA), 0);
        -- The receipts of the allocation through its index only (DTLAN + 0
        -- keeps the date index, which covers most of the year, out of it).
        SELECT COALESCE(SUM(IIF(A.DTLAN >= :DATA_INICIAL, A.VAREC, 0)), 0), COALESCE(SUM(A.VAREC), 0)
        FROM RECEIT A
        WHERE A.FICHA = :FICHA AND A.DTLAN + 0 < :DIA_SEGUINTE
        INTO :MES, :ATUAL;
        SUSPEND;
    END
END^
SET TERM ; ^
