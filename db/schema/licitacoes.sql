-- Procurement: the processes ("licitações") with their publication, the
-- procurement commissions and their members, the participants of each
-- process, the items bid and the stock items they name, the contracts and
-- the public works a contract may concern.
--
-- Texts that the module compares with fixed values (modality, judging
-- criterion, publication vehicle, commission type, member role, contract
-- type) are VARCHAR, so that they compare as typed, without padding.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

-- Procurement processes.
--   MODLIC: modality: CCO2 / CCO5 competition ("concorrência"), TOM3 / TOM6
--   price taking ("tomada de preços"), CON4 / CON7 invitation ("convite"),
--   PP01 attended auction, PE01 electronic auction ("pregão").
--   DISCR7: judging criterion ("Menor Preco Unitario", "Menor Preco Global",
--   "Melhor Tecnica", "Tecnica e Preco").
--   TIPOPUBL: publication vehicle ("Diário Oficial da União", "Diário Oficial
--   do Estado", "Diário Oficial do Município", "Jornal de Grande Circulação",
--   "Jornal Regional", "Quadro de Aviso", "Outros"); NOMPUBL its name.
CREATE TABLE CADLIC (
    NUMLIC      VARCHAR(20) NOT NULL,       -- number of the process
    NUMPRO      VARCHAR(20),                -- number of the administrative file
    MODLIC      VARCHAR(4),
    DISCR       VARCHAR(1024),              -- object of the process
    DISCR7      VARCHAR(30),
    DATAE       DATE,                       -- date of the process
    DTENV       DATE,                       -- sent for the legal opinion
    HORABE      TIME,                       -- opening time of the proposals
    VALOR       NUMERIC(15,2),              -- estimated value
    TIPOPUBL    VARCHAR(40),
    NOMPUBL     VARCHAR(255),
    NROPUBL     VARCHAR(20),                -- edition of the publication
    DTPUB       DATE,                       -- publication date
    DTADJ       DATE,                       -- adjudication
    DTHOM       DATE,                       -- homologation
    CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);
CREATE INDEX IX_CADLIC_DTHOM ON CADLIC (DTHOM);
CREATE INDEX IX_CADLIC_DATAE ON CADLIC (DATAE);

-- Procurement commissions. TIPO: 'P' permanent, 'E' special.
CREATE TABLE COMISSAO (
    CODCOMISS   INTEGER NOT NULL,
    DATA        DATE,                       -- date of the act that named it
    PORTARIA    VARCHAR(20),                -- number of that act
    TIPO        VARCHAR(1),
    DT_INI_PI   DATE,                       -- start of its term
    DT_FIM_PI   DATE,                       -- end of its term
    CONSTRAINT PK_COMISSAO PRIMARY KEY (CODCOMISS)
);

-- Members of the commissions. CARGO: the member's role as typed
-- ("Presidente", "Membro", "Suplente", ...).
CREATE TABLE MEMBROS (
    CODCOMISS   INTEGER NOT NULL,
    CPF         VARCHAR(14) NOT NULL,       -- with its punctuation
    NOME        VARCHAR(60),
    ENDERECO    VARCHAR(255),
    TELEFONE    VARCHAR(15),
    CARGO       VARCHAR(40),
    CONSTRAINT PK_MEMBROS PRIMARY KEY (CODCOMISS, CPF),
    CONSTRAINT FK_MEMBROS_COMISSAO FOREIGN KEY (CODCOMISS) REFERENCES COMISSAO (CODCOMISS)
);

-- The commissions that judge a process.
CREATE TABLE LICITCOMISS (
    NUMLIC      VARCHAR(20) NOT NULL,
    CODCOMISS   INTEGER NOT NULL,
    CONSTRAINT PK_LICITCOMISS PRIMARY KEY (NUMLIC, CODCOMISS),
    CONSTRAINT FK_LICITCOMISS_CADLIC FOREIGN KEY (NUMLIC) REFERENCES CADLIC (NUMLIC),
    CONSTRAINT FK_LICITCOMISS_COMISSAO FOREIGN KEY (CODCOMISS) REFERENCES COMISSAO (CODCOMISS)
);

-- Participants (bidders) of a process: the creditor and the name under
-- which it took part.
CREATE TABLE PROLIC (
    NUMLIC      VARCHAR(20) NOT NULL,
    CODIF       INTEGER NOT NULL,
    NOME        VARCHAR(60),
    CONSTRAINT PK_PROLIC PRIMARY KEY (NUMLIC, CODIF),
    CONSTRAINT FK_PROLIC_CADLIC FOREIGN KEY (NUMLIC) REFERENCES CADLIC (NUMLIC),
    CONSTRAINT FK_PROLIC_DESFOR FOREIGN KEY (CODIF) REFERENCES DESFOR (CODIF)
);

-- Stock items: what an item of a process buys.
CREATE TABLE CADEST (
    CADPRO      VARCHAR(12) NOT NULL,
    DISC1       VARCHAR(255),               -- description
    UNID1       VARCHAR(10),                -- unit of measure
    CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO)
);

-- Items of a process: the stock item, quantity, unit price and total
-- (estimated, then as awarded), the allocation (DESDIS) that pays it, and,
-- once the item is awarded (SUBEM = 1), the creditor who won it.
CREATE TABLE CADPRO (
    NUMLIC      VARCHAR(20) NOT NULL,
    ITEM        INTEGER NOT NULL,
    CODIF       INTEGER,
    CADPRO      VARCHAR(12) NOT NULL,
    QUAN1       NUMERIC(15,3),
    VAUN1       NUMERIC(15,4),
    VATO1       NUMERIC(15,2),
    SUBEM       SMALLINT DEFAULT 0,
    FICHA       INTEGER,
    CONSTRAINT PK_CADPRO PRIMARY KEY (NUMLIC, ITEM),
    CONSTRAINT FK_CADPRO_CADLIC FOREIGN KEY (NUMLIC) REFERENCES CADLIC (NUMLIC),
    CONSTRAINT FK_CADPRO_CADEST FOREIGN KEY (CADPRO) REFERENCES CADEST (CADPRO)
);
CREATE INDEX IX_CADPRO_FICHA ON CADPRO (FICHA);

-- Public works.
CREATE TABLE CADOBRA (
    SEQUENCIAL  INTEGER NOT NULL,
    DESCRICAO   VARCHAR(255),
    DATAINI     DATE,                       -- start of the work
    DATACON     DATE,                       -- its conclusion
    CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

-- Contracts of an entity with a creditor. Commitments refer to a contract
-- through DESPES.CONTRATO. TIPOCO: the product's kind of contract (the court
-- files 'O1' apart from every other kind). NUMOBRA: the work (CADOBRA) the
-- contract concerns.
CREATE TABLE CONTRATOS (
    CODIGO      VARCHAR(20) NOT NULL,
    EMPRESA     INTEGER NOT NULL,
    CODIF       INTEGER NOT NULL,
    NUMLIC      VARCHAR(20),
    TIPOCO      VARCHAR(2),
    OBJETO      VARCHAR(1024),
    VALCON      NUMERIC(15,2),
    DTASSI      DATE,                       -- signed
    DTPUBL      DATE,                       -- published
    VIGENI      DATE,                       -- in force from
    VIGENF      DATE,                       -- in force until
    NUMOBRA     INTEGER,
    CONSTRAINT PK_CONTRATOS PRIMARY KEY (CODIGO),
    CONSTRAINT FK_CONTRATOS_DESFOR FOREIGN KEY (CODIF) REFERENCES DESFOR (CODIF)
);
CREATE INDEX IX_CONTRATOS_DTPUBL ON CONTRATOS (DTPUBL);
-- The commitments of a contract.
CREATE INDEX IX_LCO_DESPES_CONTRATO ON DESPES (CONTRATO);

-- The creditor's kind as the procurement items report it: 1 person, 2 company.
ALTER TABLE DESFOR ADD CODTIP VARCHAR(2);
