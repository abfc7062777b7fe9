#pragma once

// imgStatus: the state images of the generation window's status list, its
// legend and the first column of the error-log grid. The image index is a
// document's status: 0 written with errors, 1 written, 2 being written,
// 3 no records, 4 warning (or not written by this module).

#include <QIcon>
#include <QPixmap>

namespace imgStatus {

enum Indice { Erros = 0, Gravado = 1, Gravando = 2, SemRegistros = 3, Advertencia = 4 };
constexpr int kQuantidade = 5;

// The image of an index at a size in pixels (square); an index outside
// 0..4 gives an empty picture.
QPixmap imagem(int indice, int tamanho = 16);
QIcon icone(int indice);

} // namespace imgStatus
