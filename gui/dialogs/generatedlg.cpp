/*
 * Lets the user pick a search length and a seed, offering just the lengths that the given search
 * order reaches. The constructor fills the list and the note for that one order; showEvent copies
 * length and seed into the boxes, and accept() copies them back through readChoice. The list index
 * and the length can differ, so the length travels as each item's data.
 */
#include "generatedlg.h"

#include "resources.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

nonagrid::StepRange CGenerateDlg::stepsOf(int length) { return nonagrid::lengthBand(length); }

bool CGenerateDlg::reaches(nonagrid::SearchOrder order, int length) { return nonagrid::orderReaches(order, length); }

CGenerateDlg::CGenerateDlg(nonagrid::SearchOrder order, QWidget* parent)
    : QDialog(parent), lengths(new QComboBox(this)), seedText(new QLineEdit(this)),
      ok(new QPushButton(res::translated(res::kOk), this)),
      cancel(new QPushButton(res::translated(res::kCancel), this))
{
    setWindowTitle(res::translated(res::kGenerateCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Indexed by length, so the texts must stand in the order of the length bands.
    const QString* texts[kLengths] = {&res::kLengthShort, &res::kLengthMedium, &res::kLengthLong,
                                      &res::kLengthVeryLong};
    int longest = 0;
    for (int length = 0; length < kLengths; ++length)
        if (reaches(order, length)) {
            lengths->addItem(res::translated(*texts[length]), length);
            // Ends as the highest length offered, whose upper step limit the note quotes when some
            // lengths are left out.
            longest = length;
        }
    note = res::translated(res::kLengthsInOrder).arg(res::orderText(order));
    if (lengths->count() < kLengths)
        note += u'\n' + res::translated(res::kLengthsLeftOut)
                             .arg(res::orderText(order), QLocale(QLocale::English).toString(stepsOf(longest).max));
    // The largest seed, 18446744073709551615, has 20 digits, but so has 99999999999999999999,
    // which the pattern lets through; readChoice refuses that one, and an empty box too.
    seedText->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), this));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CGenerateDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CGenerateDlg::reject);

    auto* form = new QFormLayout;
    form->addRow(res::translated(res::kLengthLabel), lengths);
    form->addRow(res::translated(res::kSeedLabel), seedText);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(note, this));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    showWarning = [this](const QString& message) { QMessageBox::warning(this, res::kAppName, message); };
}

QString CGenerateDlg::noteText() const { return note; }

void CGenerateDlg::showEvent(QShowEvent* event)
{
    // findData gives -1 for a length this order does not offer, and the first item is then chosen.
    lengths->setCurrentIndex(std::max(0, lengths->findData(length)));
    seedText->setText(QString::number(seed));
    lengths->setFocus();
    QDialog::showEvent(event);
}

bool CGenerateDlg::readChoice()
{
    bool number = false;
    const qulonglong value = seedText->text().toULongLong(&number);
    if (!number) {
        showWarning(res::translated(res::kEnterIntegerBetween).arg(0).arg(std::numeric_limits<qulonglong>::max()));
        seedText->setFocus();
        seedText->selectAll();
        return false;
    }
    // Reached only with a valid seed, so length and seed change together or not at all.
    length = lengths->currentData().toInt();
    seed = value;
    return true;
}

void CGenerateDlg::accept()
{
    if (readChoice())
        QDialog::accept();
}
