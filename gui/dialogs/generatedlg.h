#pragma once

#include "puzzle_generator.h"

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
    static constexpr int kLengths = 4;
    // The steps to the end that a length asks for.
    static nonagrid::StepRange stepsOf(int length);

    explicit CGenerateDlg(QWidget* parent = nullptr);

    int length = 0;
    std::uint64_t seed = 0;

    // Shows a refused seed's message; a message box unless replaced.
    std::function<void(const QString& message)> showWarning;

    QComboBox* lengthBox() const { return lengths; }
    QLineEdit* seedBox() const { return seedText; }

    // Reads the boxes; false, after the message, when the seed is no
    // number from 0 to 2^64-1.
    bool readChoice();
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* lengths;
    QLineEdit* seedText;
    QPushButton* ok;
    QPushButton* cancel;
};
