#pragma once

// Edit mode and browse mode of a register window.
//
// LiberaEdicao (edit mode) and BloqueiaEdicao (browse mode) walk every
// control of a form and set its enabled state, its colour and, for some,
// clear its text, by the kind of control and its tag. The tag is the
// dynamic property "tag" (an integer; none counts as 0):
//   55  reverses the control's ordinary state: a data control with tag 55
//       (the search edit) is usable only in browse mode, a button with tag
//       55 (confirm, cancel) only in edit mode;
//   66  keeps a control disabled in both modes;
//   99  marks the help button and the list grid, which stay usable.
//
// Kinds of control:
//   data grid        QTableView; stays enabled in edit mode only when its
//                    property "ImeName" is "LIBERA"
//   data edit        QLineEdit with the property "dataField" (the field it shows)
//   data memo        QPlainTextEdit / QTextEdit (not a QTextBrowser) with "dataField"
//   check box        QCheckBox
//   data radio group QGroupBox with "dataField"
//   lookup combo     QComboBox with "dataField" and the property "lookup" true
//   data combo       QComboBox with "dataField"
//   data date/number QAbstractSpinBox with "dataField" (a QTimeEdit is left alone)
//   memo             QPlainTextEdit / QTextEdit without "dataField"
//   mask edit        QLineEdit with an input mask, without "dataField"
//   edit             any other QLineEdit
//   combo            QComboBox without "dataField"
//   speed button     QToolButton
//   button           QPushButton
// Other controls (labels, panels, plain radio buttons, tab widgets, ...)
// and the inner parts of controls (the line edit of a spin box, the
// buttons of a grid) are left alone.
//
// "Grey" is disabled with the colour #ECE9D8, "white" enabled with white;
// the colour is the palette's Base role.

class QWidget;

namespace edicao {
inline constexpr char kTag[] = "tag";
inline constexpr char kDataField[] = "dataField";
inline constexpr char kLookup[] = "lookup";
inline constexpr char kImeName[] = "ImeName";

// The tags, by what they do.
inline constexpr int kTagInverte = 55;   // confirm and cancel buttons, the search edit
inline constexpr int kTagFixo = 66;      // always disabled (keys and looked-up names)
inline constexpr int kTagLivre = 99;     // help button and list grid

void defineTag(QWidget *controle, int tag);
} // namespace edicao

void LiberaEdicao(QWidget *form);
void BloqueiaEdicao(QWidget *form);
