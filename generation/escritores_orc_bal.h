#pragma once

// The writers of the budget documents (.ORC, budget run "00") and of the
// trial-balance documents (.BAL, monthly runs), with the functions that
// register them by code.
//
//   200 DO.ORC  budget law and its totals           GERA_200_DO
//   201 RE.ORC  revenue estimate per revenue item   GERA_201_RE
//   202 DE.ORC  appropriation per category          GERA_202_DE
//   203 PA.ORC  appropriation per project/activity  GERA_203_PA
//   204 EP.ORC  elements per project/activity       GERA_204_EP
//   205 PG.ORC  government programmes               GERA_205_PG
//   301 BR.BAL  revenue trial balance               GERA_301_BR  (leaves TotalReceitaBR)
//   302 BD.BAL  expenditure trial balance           GERA_302_BD  (leaves TotalLiquidadoBD, TotalPagoBD)
//   303 RX.BAL  extra-budget receipts               GERA_303_RX
//   304 DX.BAL  extra-budget payments               GERA_304_DX

namespace geracao {

class Gerador;
class RegistroEscritores;

void registraEscritoresORC(RegistroEscritores &registro);
void registraEscritoresBAL(RegistroEscritores &registro);

void GERA_200_DO(Gerador &g);
void GERA_201_RE(Gerador &g);
void GERA_202_DE(Gerador &g);
void GERA_203_PA(Gerador &g);
void GERA_204_EP(Gerador &g);
void GERA_205_PG(Gerador &g);

void GERA_301_BR(Gerador &g);
void GERA_302_BD(Gerador &g);
void GERA_303_RX(Gerador &g);
void GERA_304_DX(Gerador &g);

} // namespace geracao
