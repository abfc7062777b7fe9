#pragma once

// A municipality of a chosen size for the benchmarks: a stand-in product
// database with the whole schema and a year (2013) of a municipality's
// accounts, made of plainly generated codes and numbers (not the sample).
//
// Scale 1 is a small town (about 5,000 budget allocations, 15,000
// commitments, 400 agents on the payroll and 2,000 assets in the year);
// every count of the year's movements grows in proportion to the scale, so
// scale 16 is a state capital's prefecture. The registers every document
// reads (entities, powers, organs, units with their court codes, managers,
// the people responsible, the mappings of bank accounts, revenues,
// extra-budget accounts and resource sources) are filled, so the documents
// of a month write lines.
//
// The entities are 1 (the prefecture), 2 (the chamber) and 3 to 6 (funds);
// the municipality's court code is 63 ("063" in the payroll tables).

#include "firebird.h"

#include <QList>
#include <QPair>
#include <QString>

namespace bench {

// The municipality's court code as the generation window takes it.
inline constexpr const char *kCodigoMunicipio = "063";

// Creates an embedded database at `arquivo` (which must not exist) with the
// stand-in product's whole schema and fills it with a year (2013) of a
// municipality at `escala` (1 = a small town; 16 = a state capital's
// prefecture). Throws fb::Error when the database cannot be made.
void geraMunicipio(const QString &arquivo, double escala);

// The same on a connection already attached to a new database with the
// schema and no rows.
void preencheMunicipio(fb::Connection &conexao, double escala);

// The selectivity of every index of the database computed anew (SET
// STATISTICS INDEX), as a database in use has it; geraMunicipio() does it
// after filling.
void calculaEstatisticas(fb::Connection &conexao);

// What it made: the rows of every main table, in a fixed order, to print.
QList<QPair<QString, qint64>> contagens(fb::Connection &conexao);

} // namespace bench
