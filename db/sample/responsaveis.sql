-- The people responsible for the sample municipality's deliveries.
--
-- Statements end with ";". Trigger and procedure bodies go between the lines
-- "SET TERM ^ ;" and "SET TERM ; ^", where statements end with "^" (as in isql).

INSERT INTO VARUR_RESP (CODIGO, GESTOR_CPF, GESTOR_NOME, GESTOR_CARGO, CONT_CPF, CONT_CRC, CONT_NOME,
                        EMP_CNPJ, EMP_NOME, INF_CPF, INF_NOME, INF_CNPJ, INF_EMPRESA)
VALUES (1, '53608291768', 'José Wellington Sampaio Bezerra', '03', '40219837504', 'CE-018734/O', 'Luzia Helena Mota Brandão',
        '12345678000190', 'Brandão & Mota Contabilidade Pública Ltda', '29384756011', 'Ítalo Fernandes Guedes',
        '23456789000101', 'Sertão Sistemas e Assessoria em Informática Ltda');
