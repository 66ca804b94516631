#include "assessment/windows/segmentado_layout.h"

#include "controls/calcsle.h"
#include "controls/fieldformats.h"

namespace vitaplena {
namespace {

using ui::ControlKind;
using ui::ControlSpec;

// The rows of a block, top to bottom: their labels and the prefixes of their members.
constexpr int kRows = 5;
constexpr const char* kRowLabels[kRows] = {"Masa Grasa %", "Masa Grasa Kg", "Masa Magra Kg",
                                           "Masa Muscular", "Impedancia"};
constexpr const char* kRowPrefixes[kRows] = {"NPCTGRASACORP", "NMGRASA", "NMMAGRA", "NMMUSCE",
                                             "NIMPEDANCIA"};

// Where each block stands, in dialog units, and its rows.
constexpr int kColumns[3] = {8, 148, 288};
constexpr int kTopRow = 8;
constexpr int kBottomRow = 110;
constexpr int kTitleHeight = 12;
constexpr int kRowPitch = 16;
constexpr int kLabelWidth = 66;
constexpr int kEditLeft = 70;
constexpr int kEditWidth = 56;

// One segment: its title, the suffix of its members, its corner and the ids it takes. Ids
// run down the rows for the right leg and up them (from the last row it has) for the others.
struct Block {
    int titleId;
    const char* title;
    const char* suffix;
    QPoint corner;
    int rows;         // 5, or 4 for the trunk, which has no impedance
    int firstValue;   // id of the first value made
    int firstLabel;   // id of the first label made
    int labelNumber;  // FIXEDTEXTn of the first label made
    bool downwards;
};

constexpr Block kBlocks[5] = {
    {100, "Pierna Derecha", "PD", {kColumns[0], kTopRow}, 5, 110, 105, 6, true},
    {101, "Pierna Izquierda", "PI", {kColumns[1], kTopRow}, 5, 115, 120, 11, false},
    {102, "Brazo Derecho", "BD", {kColumns[0], kBottomRow}, 5, 125, 130, 16, false},
    {103, "Brazo Izquierdo", "BI", {kColumns[1], kBottomRow}, 5, 135, 140, 21, false},
    {104, "Tronco", "TR", {kColumns[2], kTopRow}, 4, 145, 149, 27, false},
};

QRect rowRect(const Block& block, int row, int left, int width) {
    return QRect(block.corner.x() + left, block.corner.y() + kTitleHeight + row * kRowPitch, width,
                 12);
}

ControlSpec title(const Block& block, int number) {
    return {block.titleId,
            QStringLiteral("FIXEDTEXT%1").arg(number),
            ControlKind::FixedText,
            QString::fromUtf8(block.title),
            QRect(block.corner, QSize(kEditLeft + kEditWidth, 10)),
            {QStringLiteral("Microsoft Sans Serif"), 8, true}};
}

ControlSpec value(int id, const QString& name, QRect du, NumberSettings& settings) {
    ControlSpec spec{id, name, ControlKind::Custom, {}, du};
    spec.format = QStringLiteral("UNDECIMAL");
    spec.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    spec.make = [&settings](QWidget* parent) {
        auto* edit = new INLINECALCSLE(settings, parent);
        edit->setFieldSpec(makeFieldSpec(u"UNDECIMAL"));
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return edit;
    };
    return spec;
}

// The labels and values of a block, in the order of their ids.
void addRows(const Block& block, NumberSettings& settings, std::vector<ControlSpec>& controls) {
    std::vector<ControlSpec> values;
    std::vector<ControlSpec> labels;
    for (int step = 0; step < block.rows; ++step) {
        const int row = block.downwards ? step : block.rows - 1 - step;
        const QString name = QString::fromLatin1(kRowPrefixes[row]) + block.suffix;
        values.push_back(value(block.firstValue + step, name,
                               rowRect(block, row, kEditLeft, kEditWidth), settings));
        labels.push_back({block.firstLabel + step,
                          QStringLiteral("FIXEDTEXT%1").arg(block.labelNumber + step),
                          ControlKind::FixedText, QString::fromUtf8(kRowLabels[row]),
                          rowRect(block, row, 0, kLabelWidth).translated(0, 2)});
    }
    const bool labelsFirst = block.firstLabel < block.firstValue;
    const std::vector<ControlSpec>& first = labelsFirst ? labels : values;
    const std::vector<ControlSpec>& second = labelsFirst ? values : labels;
    controls.insert(controls.end(), first.begin(), first.end());
    controls.insert(controls.end(), second.begin(), second.end());
}

}  // namespace

ui::WindowLayout segmentadoLayout(NumberSettings& settings) {
    std::vector<ControlSpec> controls;
    for (int i = 0; i < 5; ++i)
        controls.push_back(title(kBlocks[i], i + 1));
    for (const Block& block : kBlocks)
        addRows(block, settings, controls);
    controls.push_back({153, QStringLiteral("PBACEPTAR"), ControlKind::PushButton,
                        QStringLiteral("&Aceptar"), QRect(338, 186, 60, 16)});
    return {QStringLiteral("Segmentado"),
            QString::fromUtf8("Análisis Segmentado"),
            QSize(426, 212),
            {QStringLiteral("MS Shell Dlg"), 8},
            {},
            std::move(controls)};
}

}  // namespace vitaplena
