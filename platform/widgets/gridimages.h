#pragma once

// The six 16 x 16 pictures that every data grid draws from: the arrows of a
// sorted column's title and the check-box and radio-button states of a
// check column. The list is made the first time a grid asks for it and
// lives until the program ends; no grid owns it.

#include <QImage>
#include <QList>

namespace widgets {

enum GridImage {
    ImgSetaAscendente = 0,   // ascending sort: a downward-pointing triangle
    ImgSetaDescendente = 1,  // descending sort: an upward-pointing triangle
    ImgCaixaMarcada = 2,     // ticked check box
    ImgCaixaVazia = 3,       // empty check box
    ImgRadioMarcado = 4,     // selected radio button
    ImgRadioVazio = 5,       // empty radio button
};

constexpr int kGridImageSize = 16;

const QList<QImage> &ImageListBPL();

} // namespace widgets
