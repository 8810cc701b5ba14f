#pragma once

#include "puzzle_generator.h"
#include "search_order.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

// Asks for the length of the search to watch and the seed of a puzzle to
// generate. The caller sets length and seed, runs the dialog, and reads them
// back only after it was accepted.
class CGenerateDlg : public QDialog {
    Q_OBJECT

public:
    // The lengths offered, shortest first: 短, 中, 長, 很長.
    static constexpr int kLengths = nonagrid::kLengthBands;
    // The steps to the end that a length asks for.
    static nonagrid::StepRange stepsOf(int length);

    // Whether order's searches reach length's steps often enough to be
    // generated within the generator's budget: the mrv order's searches
    // almost never run past 100,000 steps.
    static bool reaches(nonagrid::SearchOrder order, int length);

    // The lengths are counted in order's steps; only those it reaches are
    // offered.
    explicit CGenerateDlg(nonagrid::SearchOrder order = nonagrid::SearchOrder::Row, QWidget* parent = nullptr);

    int length = 0;
    std::uint64_t seed = 0;

    // Shows a refused seed's message; a message box unless replaced.
    std::function<void(const QString& message)> showWarning;

    QComboBox* lengthBox() const { return lengths; }
    // The line under the boxes that names the order and what is left out.
    QString noteText() const;
    QLineEdit* seedBox() const { return seedText; }

    // Reads the boxes; false, after the message, when the seed is no
    // number from 0 to 2^64-1.
    bool readChoice();
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString note;
    QComboBox* lengths;
    QLineEdit* seedText;
    QPushButton* ok;
    QPushButton* cancel;
};
