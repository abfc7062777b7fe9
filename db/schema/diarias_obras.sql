-- The registers of municipal works and daily allowances kept by the module
-- (prefix VARUR_), the organs of accountability of the entities, and what
-- the documents of daily allowances, transfers and works read beside them:
-- the estimate of each revenue allocation and the payment orders of the
-- liquidations of a period.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- Organs of accountability: the court's code of the organ that renders the
-- accounts of an entity (TABEMPRESA.CODIGO_ORG, added by patrimonio.sql,
-- points here).
CREATE TABLE ORGAO_PRESTACAO (
    CODIGO_ORG  VARCHAR(2) NOT NULL,
    NOME        VARCHAR(80),
    CONSTRAINT PK_ORGAO_PRESTACAO PRIMARY KEY (CODIGO_ORG)
);

-- The estimate of the revenue allocation (the transfers document reports it
-- as the amount foreseen).
ALTER TABLE RECDIS ADD TOTOR NUMERIC(15,2) DEFAULT 0;

-- Municipal works and engineering services.
--   TIPO_OBR: 'O' municipal work, 'S' engineering service.
--   TIPO_EXEC_OBR: 'D' direct, 'I' indirect, 'M' mixed administration.
--   ORGAO_OBR: the budget unit as the court codes it: the court code of the
--   power (OR) followed by the court code of the organ (UO), e.g. '0401'.
--   DATA_PRESTACAO_OBR: the date that places the work in a monthly delivery.
CREATE TABLE VARUR_OBRA (
    CODIGO_OBR                INTEGER NOT NULL,
    DATA_INI_OBR              DATE,
    TIPO_OBR                  VARCHAR(1),
    NUMERO_OBR                INTEGER,
    UNI_ORCAMENTARIA_OBR      INTEGER,
    DESCRICAO_OBR             BLOB SUB_TYPE TEXT,
    TIPO_EXEC_OBR             VARCHAR(1),
    DATA_TERMINO_OBR          DATE,
    VALOR_OBR                 DOUBLE PRECISION,
    REGISTRO_OBR              VARCHAR(25),      -- registration of the work at the engineering council
    REG_ENGENHEIRO_OBR        VARCHAR(15),      -- the engineer's registration there
    NOME_ENGENHEIRO_OBR       VARCHAR(40),
    CPF_ENGENHEIRO_OBR        VARCHAR(11),
    DATA_INI_ENGENHEIRO_OBR   DATE,
    CNPJ_EMP_ENGENHEIRO_OBR   VARCHAR(25),
    NOME_EMP_ENGENHEIRO_OBR   VARCHAR(60),
    REG_EMP_OBR               VARCHAR(25),
    FONE_EMP_OBR              VARCHAR(11),
    ENDERECO_EMP_OBR          VARCHAR(225),
    CEP_EMP_OBR               VARCHAR(8),
    CIDADE_EMP_OBR            VARCHAR(30),
    UF_EMP_OBR                VARCHAR(2),
    ORGAO_OBR                 VARCHAR(20),
    DATA_PRESTACAO_OBR        DATE,
    CONSTRAINT PK_VARUR_OBRA PRIMARY KEY (CODIGO_OBR)
);
CREATE INDEX IX_VARUR_OBRA_PRESTACAO ON VARUR_OBRA (DATA_PRESTACAO_OBR);

CREATE SEQUENCE GEN_VARUR_OBRA;

-- Daily allowances: one per liquidation instalment of the product
-- (VIEWLIQ.PKEMP and NUMSUB), with the act that granted it, the trip and
-- the amounts.
CREATE TABLE VARUR_DIARIA (
    PKEMP           INTEGER NOT NULL,
    NUMSUB          INTEGER NOT NULL,
    CPF             VARCHAR(11),
    PORTARIA        VARCHAR(10),        -- the act that granted the allowance
    DT_PORTARIA     DATE,
    MOTIVO          VARCHAR(255),
    CIDADE          VARCHAR(40),        -- destination
    UF              VARCHAR(2),
    DT_SAIDA        DATE,
    DT_CHEGADA      DATE,
    QTD             DOUBLE PRECISION,   -- number of allowances
    VLR_UNI         DOUBLE PRECISION,
    VLR_TOTAL       DOUBLE PRECISION,
    DT_EMISSAO      DATE,
    NOME            VARCHAR(80),        -- the public agent
    HORA_SAIDA      TIME,
    HORA_CHEGADA    TIME,
    MATRICULA       VARCHAR(20),        -- the agent's registration number
    CONSTRAINT PK_VARUR_DIARIA PRIMARY KEY (PKEMP, NUMSUB)
);

CREATE EXCEPTION E_DIARIA_SEM_LIQUIDACAO 'A Diária precisa de uma Liquidação: selecione a Liquidação e a Parcela da Diária.';

SET TERM ^ ;

-- The database numbers a new work that arrives with the code 0 or none;
-- a code typed by the user is kept (and a code already used is refused by
-- the primary key).
CREATE TRIGGER VARUR_OBRA_BI FOR VARUR_OBRA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO_OBR IS NULL OR NEW.CODIGO_OBR = 0) THEN
    BEGIN
        NEW.CODIGO_OBR = NEXT VALUE FOR GEN_VARUR_OBRA;
        WHILE (EXISTS (SELECT 1 FROM VARUR_OBRA O WHERE O.CODIGO_OBR = NEW.CODIGO_OBR)) DO
            NEW.CODIGO_OBR = NEXT VALUE FOR GEN_VARUR_OBRA;
    END
END^

-- An allowance belongs to a liquidation instalment that exists: a record
-- saved without one (the keys 0 of a new record) is refused.
CREATE TRIGGER VARUR_DIARIA_BIU FOR VARUR_DIARIA
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM VIEWLIQ V WHERE V.PKEMP = NEW.PKEMP AND V.NUMSUB = NEW.NUMSUB)) THEN
        EXCEPTION E_DIARIA_SEM_LIQUIDACAO;
END^

-- The payment orders of the liquidations paid from DATA_INICIAL to
-- DATA_FINAL: one row per payment (DESSUB) of a positive amount, with the
-- liquidation it pays (NUMLIQ) and its sequence among the payment orders of
-- the year (ORDPGSEQ: 1 for the year's first payment, in the order of date,
-- commitment and payment number).
CREATE PROCEDURE VIEWVAPAG_ORDPG (DATA_INICIAL DATE, DATA_FINAL DATE)
RETURNS (
    PKEMP       INTEGER,
    NUMSUB      INTEGER,
    NUMLIQ      INTEGER,
    DTPAG       DATE,
    VAPAG       NUMERIC(15,2),
    ORDPGSEQ    INTEGER)
AS
DECLARE VARIABLE INICIO_ANO DATE;
DECLARE VARIABLE ANO_CONTADO DATE;
BEGIN
    -- The rows come in the order of the sequence, and every payment of the
    -- year between two of them is one of them: the year's earlier payments
    -- are counted at the first row of each year, then each row adds one.
    FOR SELECT S.PKEMP, S.NUMSUB, S.NUMLIQ, S.DTPAG, S.VADEM
        FROM DESSUB S
        WHERE S.DTPAG >= :DATA_INICIAL AND S.DTPAG <= :DATA_FINAL AND S.VADEM > 0
        ORDER BY S.DTPAG, S.PKEMP, S.NUMSUB
        INTO :PKEMP, :NUMSUB, :NUMLIQ, :DTPAG, :VAPAG
    DO
    BEGIN
        INICIO_ANO = DTPAG - EXTRACT(YEARDAY FROM DTPAG);
        IF (ANO_CONTADO IS DISTINCT FROM INICIO_ANO) THEN
        BEGIN
            SELECT COUNT(*) FROM DESSUB O
            WHERE O.VADEM > 0 AND O.DTPAG >= :INICIO_ANO
              AND (O.DTPAG < :DTPAG
                   OR (O.DTPAG = :DTPAG AND (O.PKEMP < :PKEMP OR (O.PKEMP = :PKEMP AND O.NUMSUB < :NUMSUB))))
            INTO :ORDPGSEQ;
            ANO_CONTADO = INICIO_ANO;
        END
        ORDPGSEQ = ORDPGSEQ + 1;
        SUSPEND;
    END
END^

SET TERM ; ^
