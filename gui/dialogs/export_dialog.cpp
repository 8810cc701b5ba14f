/*
 * Edits a set of animation settings in a form and gives them back only when the whole form passes.
 * The constructor builds the boxes and their ranges, showEvent fills them from settings, and
 * accept() has readSettings check them and store the result. The caller therefore sets settings
 * and shownWidth before the dialog is shown; what is set later does not reach the boxes.
 */
#include "export_dialog.h"

#include "gotostepdlg.h"
#include "dialog_frame.h"
#include "resources.h"
#include "simparamdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr int kMinWidth = 16;
constexpr int kMaxWidth = 4096;

} // namespace

ExportAnimationDialog::ExportAnimationDialog(QWidget* parent)
    : QDialog(parent), from(new QLineEdit(this)), to(new QLineEdit(this)), every(new QLineEdit(this)),
      fps(new QSpinBox(this)), pause(new QSpinBox(this)),
      asShown(new QRadioButton(res::translated(res::kExportAsShown), this)),
      widthChosen(new QRadioButton(res::translated(res::kExportWidth), this)), width(new QSpinBox(this)),
      explain(new QCheckBox(res::translated(res::kExportExplain), this)),
      ok(new QPushButton(res::translated(res::kOk), this)),
      cancel(new QPushButton(res::translated(res::kCancel), this))
{
    setUpDialog(*this, res::translated(res::kExportCaption));
    fps->setRange(AnimationSettings::kMinFps, AnimationSettings::kMaxFps);
    pause->setRange(0, AnimationSettings::kMaxPauseMs);
    pause->setSingleStep(500);
    pause->setSuffix(QStringLiteral(" ms"));
    width->setRange(kMinWidth, kMaxWidth);
    width->setSuffix(QStringLiteral(" px"));
    auto* sizes = new QButtonGroup(this);
    sizes->addButton(asShown);
    sizes->addButton(widthChosen);
    connect(widthChosen, &QRadioButton::toggled, width, &QWidget::setEnabled);

    auto* size = new QHBoxLayout;
    size->addWidget(asShown);
    size->addWidget(widthChosen);
    size->addWidget(width);
    auto* form = new QFormLayout;
    form->addRow(res::translated(res::kExportFrom), from);
    form->addRow(res::translated(res::kExportTo), to);
    form->addRow(res::translated(res::kExportEvery), every);
    form->addRow(res::translated(res::kExportFps), fps);
    form->addRow(res::translated(res::kExportPause), pause);
    form->addRow(res::translated(res::kExportSize), size);
    form->addRow(QString(), explain);
    frameDialog(*this, form, ok, cancel);

    showWarning = warningBoxOver(this);
}

// The stretch never ends before it starts: with shown at 50 and lastStep at 30, the end is pulled
// back to 30 and then raised to 50, which leaves a stretch of one step.
AnimationSettings ExportAnimationDialog::defaults(long long shown, std::optional<long long> lastStep)
{
    AnimationSettings settings;
    settings.from = shown;
    settings.to = shown + AnimationSettings::kDefaultLength;
    if (lastStep && *lastStep < settings.to)
        settings.to = std::max(shown, *lastStep);
    return settings;
}

void ExportAnimationDialog::showEvent(QShowEvent* event)
{
    from->setText(QString::number(settings.from));
    to->setText(QString::number(settings.to));
    every->setText(QString::number(settings.every));
    fps->setValue(settings.fps);
    pause->setValue(settings.pauseMs);
    // A width of 0 stands for the size as shown, both here and in readSettings.
    const bool byWidth = settings.look.width > 0;
    (byWidth ? widthChosen : asShown)->setChecked(true);
    // The box gets a usable number even while it is disabled; a shownWidth left at 0 becomes 16.
    width->setValue(byWidth ? settings.look.width : std::clamp(shownWidth, kMinWidth, kMaxWidth));
    // Set directly, since toggled is not emitted when the button already had the state that
    // setChecked asks for.
    width->setEnabled(byWidth);
    explain->setChecked(settings.look.explain);
    from->setFocus();
    from->selectAll();
    QDialog::showEvent(event);
}

bool ExportAnimationDialog::readSettings()
{
    const auto refuse = [this](QLineEdit* box, const QString& message) {
        showWarning(message);
        box->setFocus();
        box->selectAll();
        return false;
    };
    // The boxes are read into a copy, so a refusal halfway leaves settings as they were, and
    // fields without a box keep their values.
    AnimationSettings read = settings;
    if (const std::optional<QString> refusal = readIntegerBox(from->text(), 0LL, CGoToStepDlg::kMaxStep, read.from))
        return refuse(from, *refusal);
    if (const std::optional<QString> refusal = readIntegerBox(to->text(), 0LL, CGoToStepDlg::kMaxStep, read.to))
        return refuse(to, *refusal);
    // Equal ends pass. The comparison waits until both numbers have been read, and blames the
    // second box.
    if (read.to < read.from)
        return refuse(to, res::translated(res::kExportToBeforeFrom).arg(read.to).arg(read.from));
    if (const std::optional<QString> refusal = readIntegerBox(every->text(), 1LL, CGoToStepDlg::kMaxStep, read.every))
        return refuse(every, *refusal);
    read.fps = fps->value();
    read.pauseMs = pause->value();
    read.look.width = widthChosen->isChecked() ? width->value() : 0;
    read.look.explain = explain->isChecked();
    settings = read;
    return true;
}

// A refusal skips the base call, so the dialog stays open with the faulty box selected.
void ExportAnimationDialog::accept()
{
    if (readSettings())
        QDialog::accept();
}
