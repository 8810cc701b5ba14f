// Pictures of the search: each GIF frame is what the view paints at its
// step, the file holds the frames asked for, the view's search is left as
// it was, a cancelled or failed export writes nothing, and the command line
// writes and refuses with no display.

#include "gui_fixtures.h"

#include "animation_export.h"
#include "command_table.h"
#include "export_dialog.h"
#include "languages.h"
#include "resources.h"

#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTest>

#include <gif_lib.h>

using nonagrid::SearchOrder;

namespace {

// A GIF read back with giflib: every frame as it stands once drawn over
// those before it, and each frame's time.
struct DecodedGif {
    QSize size;
    QList<QImage> frames; // 32-bit, whole
    QList<int> delays;    // hundredths of a second
    bool loops = false;   // the NETSCAPE2.0 block that plays it over and over
};

// Giflib's input callback. It takes bytes off the front of the QByteArray behind UserData, so the
// array itself serves as the read position. Near the end it hands over fewer bytes than asked, and
// 0 once empty, which giflib takes as a read error instead of running past the buffer.
int readBytes(GifFileType* gif, GifByteType* to, int length)
{
    auto* source = static_cast<QByteArray*>(gif->UserData);
    const int n = std::min<int>(length, int(source->size()));
    std::memcpy(to, source->constData(), std::size_t(n));
    source->remove(0, n);
    return n;
}

// Takes the bytes by value because readBytes eats them while giflib reads. The handle keeps a
// pointer to this parameter, so it must be closed before the function returns, as each path after
// a successful open does.
std::optional<DecodedGif> decodeGif(QByteArray bytes)
{
    int error = 0;
    GifFileType* gif = DGifOpen(&bytes, readBytes, &error);
    if (!gif)
        return std::nullopt;
    if (DGifSlurp(gif) == GIF_ERROR) {
        DGifCloseFile(gif, &error);
        return std::nullopt;
    }
    DecodedGif decoded;
    decoded.size = QSize(gif->SWidth, gif->SHeight);
    QImage canvas(decoded.size, QImage::Format_RGB32);
    // Pixels that no frame has drawn yet stay black, so a first frame that leaves part of the
    // screen out shows up as a difference from the view's painting.
    canvas.fill(Qt::black);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control{};
        // A frame with no graphics control block keeps this value, which lies outside the 0 to 255
        // of a raster index, so none of its pixels is skipped as transparent.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        // A frame's own colour table takes precedence over the file's global one, as the GIF
        // format has it.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& at = image.ImageDesc;
        for (int y = 0; y < at.Height; ++y) {
            for (int x = 0; x < at.Width; ++x) {
                // The raster holds only the frame's own rectangle, row by row. Its Left and Top
                // place it on the canvas, so a frame may cover just the part that changed.
                const int index = image.RasterBits[y * at.Width + x];
                // A transparent pixel keeps what the earlier frames left there, which is why one
                // canvas is carried through the loop and not cleared.
                if (index == control.TransparentColor)
                    continue;
                const GifColorType c = map->Colors[index];
                canvas.setPixel(at.Left + x, at.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        }
        // A deep copy, since the next round goes on drawing on the same canvas.
        decoded.frames << canvas.copy();
        decoded.delays << control.DelayTime;
        // Giflib attaches extension blocks to the image that follows them, so the loop block is
        // looked for beside each frame. The length is tested before memcmp, which therefore reads
        // no further than the block's 11 bytes.
        for (int e = 0; e < image.ExtensionBlockCount; ++e)
            if (image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE &&
                image.ExtensionBlocks[e].ByteCount == 11 &&
                std::memcmp(image.ExtensionBlocks[e].Bytes, "NETSCAPE2.0", 11) == 0)
                decoded.loops = true;
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

// A file that can't be opened gives empty bytes. decodeGif then returns nullopt, so a GIF that was
// never written fails the caller's check on the decoded value.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the view shows now, in the board's palette and back to 32 bits.
QImage shownInPalette(CChildView& view)
{
    // The palette step makes the same colour reduction the GIF has been through; without it,
    // shades the palette lacks would count as differences. Going back to 32 bits lets pixels be
    // compared by colour and not by index.
    return toBoardPalette(view.grab(view.contentsRect()).toImage()).convertToFormat(QImage::Format_RGB32);
}

// Where two pictures first differ, for the message; "" when they do not.
QString firstDifference(const QImage& a, const QImage& b)
{
    // Sizes come first, as the loops below read both pictures with the bounds of the first.
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3 and %4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
    return QString();
}

// The program's frame, shown, with a puzzle open in an order.
struct ShownView {
    // Declared before view, which is a reference into it: members are initialised in the order of
    // their declaration.
    TestFrame t;
    CChildView& view = t.frame.childView();
    explicit ShownView(const char* puzzle, SearchOrder order = SearchOrder::Row)
    {
        // The answer has to be queued before OnOpenPuzzle runs, since that call is what asks for a
        // file.
        t.dialogs.files.push_back(chosen(puzzle));
        view.OnOpenPuzzle();
        view.OnSearchOrder(order);
        t.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.frame));
        // Once the frame has its size with the decorations counted.
        QTRY_COMPARE(t.frame.frameGeometry().size(), CMainFrame::targetGeometry().size());
    }
};

// Renders on the calling thread with a cancel flag that stays false, so the result is either the
// GIF's bytes or a refusal with some other cause than cancelling. It works from the view's
// exportSource(), and the callers check that the view stays where it was.
ExportResult exportNow(CChildView& view, const AnimationSettings& settings)
{
    const std::atomic<bool> cancel{false};
    nonagrid::CountProgress progress;
    return renderAnimation(view.exportSource(), settings, cancel, progress);
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first and then calls its namesake once for each row,
    // where QFETCH reads the columns by name.
    void framesAreTheViewsPainting_data();
    void framesAreTheViewsPainting();
    void explanationAndWidth();
    void pastTheEndIsRefused();
    void menuExportLeavesTheSearch();
    void cancelledOrFailedExportWritesNothing();
    void pictureAndClipboard();
    void dialogDefaultsAndRefusals_data();
    void dialogDefaultsAndRefusals();
    void commandLine_data();
    void commandLine();
    void commandLineWritesWithNoDisplay();
};

void ExportTest::framesAreTheViewsPainting_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("aids");
    // Crosses each search order with the aids on and off. The order travels as an int and is
    // turned back into a SearchOrder by the test.
    for (SearchOrder order : nonagrid::kSearchOrders)
        for (bool aids : {true, false})
            QTest::addRow("%s%s", nonagrid::orderName(order).data(), aids ? "" : " without aids")
                << int(order) << aids;
}

// Steps 10 to 50 every 7 (10, 17, ..., 45, and 50; prop's search of the
// puzzle ends at 59): each decoded frame is the view's own painting at that
// step, after the same palette conversion.
void ExportTest::framesAreTheViewsPainting()
{
    QFETCH(int, order);
    QFETCH(bool, aids);
    ShownView v("hard-one-solution.txt", SearchOrder(order));
    v.view.viewAids = aids;
    AnimationSettings settings;
    settings.from = 10;
    settings.to = 50;
    settings.every = 7;
    settings.fps = 10;
    settings.pauseMs = 1500;
    const ExportResult result = exportNow(v.view, settings);
    QVERIFY(std::holds_alternative<QByteArray>(result));
    const std::optional<DecodedGif> gif = decodeGif(std::get<QByteArray>(result));
    QVERIFY(gif);
    // Has to come before the goToStep calls below, which do move the view's own search.
    QCOMPARE(v.view.search.stepCount(), 0); // the view's search was not touched

    // From 10 in sevens the steps reach 45, and the next would be 52. The last step asked for is
    // still a frame, so 50 follows after a shorter stride of 5.
    const QList<long long> steps{10, 17, 24, 31, 38, 45, 50};
    QCOMPARE(gif->frames.size(), steps.size());
    QCOMPARE(gif->size, v.view.contentsRect().size());
    // At 10 frames a second each frame lasts 100 ms, or 10 hundredths. The last one also carries
    // the pause of 1500 ms, or 150 hundredths, which makes 160.
    QCOMPARE(gif->delays, (QList<int>{10, 10, 10, 10, 10, 10, 160}));
    QVERIFY(gif->loops);
    for (int i = 0; i < steps.size(); ++i) {
        QVERIFY(v.view.goToStep(steps[i]));
        QCOMPARE(v.view.search.stepCount(), steps[i]);
        // Frame i is compared with the view moved to steps[i], so a frame that is missing, doubled
        // or out of order fails here as well as one that is painted differently.
        const QString difference = firstDifference(gif->frames[i], shownInPalette(v.view));
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("frame %1: %2").arg(i).arg(difference)));
    }
    // The frames show the search moving: the counters at least change.
    QVERIFY(gif->frames.first() != gif->frames.last());
}

// The explanation's band under the board, in the program's language, and
// a width of the user's.
void ExportTest::explanationAndWidth()
{
    ShownView v("hard-one-solution.txt");
    AnimationSettings settings;
    settings.from = 5;
    settings.to = 6;
    settings.look.explain = true;
    // std::get throws if the export was refused, so a refusal ends the test here and is not taken
    // for a GIF that would not decode.
    const std::optional<DecodedGif> gif = decodeGif(std::get<QByteArray>(exportNow(v.view, settings)));
    QVERIFY(gif);
    const QSize shown = v.view.contentsRect().size();
    QVERIFY(gif->size.height() > shown.height());
    QCOMPARE(gif->size.width(), shown.width());
    // The board part is the view's; the band holds the step's line.
    QVERIFY(v.view.goToStep(6));
    // The band is added below, so the board part is the top left corner of the frame at the view's
    // own size. Frame 1 is step 6, the step the view has just been moved to.
    const QString difference = firstDifference(gif->frames[1].copy(QRect(QPoint(0, 0), shown)), shownInPalette(v.view));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    const QImage band = gif->frames[1].copy(QRect(0, shown.height(), shown.width(), gif->size.height() - shown.height()));
    const QImage blank = [&] { QImage b(band.size(), QImage::Format_RGB32); b.fill(Qt::white); return b; }();
    QVERIFY(band != blank);
    // band.rect() starts at (0, 0); moving it down by the view's height gives the same strip of
    // frame 0, which is step 5.
    QVERIFY(gif->frames[0].copy(band.rect().translated(0, shown.height())) != band); // each step its own line

    // A width of 200 with the explanation switched off, so that only the scaling decides the
    // height.
    settings.look = PictureLook{200, false};
    const std::optional<DecodedGif> small = decodeGif(std::get<QByteArray>(exportNow(v.view, settings)));
    QVERIFY(small);
    QCOMPARE(small->size.width(), 200);
    // The height keeps the view's proportions, rounded to the nearest pixel: a view of 500 by 600
    // would give 240. The double keeps the division from dropping the fraction before it is
    // rounded.
    QCOMPARE(small->size.height(), int(std::lround(double(shown.height()) * 200 / shown.width())));
}

// A stretch or a picture past the end names the search's last step.
void ExportTest::pastTheEndIsRefused()
{
    ShownView v("easy-one-solution.txt");
    // The last step is found on a copy, so the view's search need not be run to its end.
    const std::unique_ptr<nonagrid::OrderedSearch> search = v.view.searchCopy();
    QVERIFY(search->toEnd());
    const long long last = search->stepCount();
    AnimationSettings settings;
    settings.from = last - 3;
    // The stretch starts inside the search and ends one step beyond it, so it is the end alone
    // that brings the refusal.
    settings.to = last + 1;
    const ExportResult result = exportNow(v.view, settings);
    const auto* refusal = std::get_if<ExportRefusal>(&result);
    QVERIFY(refusal);
    QCOMPARE(refusal->kind, ExportRefusal::Kind::PastEnd);
    QCOMPARE(refusal->lastStep, last);
    QVERIFY(refusalText(*refusal).contains(QString::number(last)));
    settings.to = last; // the last step itself is a frame
    QVERIFY(std::holds_alternative<QByteArray>(exportNow(v.view, settings)));

    const std::atomic<bool> cancel{false};
    // A single picture goes through its own function, which must name the same last step as the
    // animation does.
    const ExportResult picture = renderPicture(v.view.exportSource(), last + 5, {}, cancel);
    QVERIFY(std::holds_alternative<ExportRefusal>(picture));
    QCOMPARE(std::get<ExportRefusal>(picture).lastStep, last);
}

// From the menu: the dialog's settings, the file chosen, written whole; the
// view stays at its step with its board.
void ExportTest::menuExportLeavesTheSearch()
{
    ShownView v("hard-one-solution.txt", SearchOrder::FewestCandidates);
    QVERIFY(v.view.goToStep(30));
    const std::string before = boardDigits(v.view.board);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stretch.gif"));
    AnimationSettings offered;
    // Stands in for the user at the dialog: it notes what was offered, changes the stretch and
    // accepts. It stays in place for the second export below, which overwrites offered.
    v.t.dialogs.exportAnswer = [&](ExportAnimationDialog& dialog) {
        offered = dialog.settings;
        dialog.settings.to = 45;
        dialog.settings.every = 5;
        return int(QDialog::Accepted);
    };
    v.t.dialogs.exportAnswers.push_back(path);
    v.t.frame.OnCmdMsg(res::ID_EXPORT_ANIMATION);
    QCOMPARE(offered.from, 30);
    // The usual stretch is 100 steps from the view's step: 30 to 130.
    QCOMPARE(offered.to, 130);
    QCOMPARE(v.t.dialogs.exportOffered, QStringList{"hard-one-solution.gif"});
    QCOMPARE(v.view.search.stepCount(), 30);
    QCOMPARE(boardDigits(v.view.board), before);
    const std::optional<DecodedGif> gif = decodeGif(fileBytes(path));
    QVERIFY(gif);
    QCOMPARE(gif->frames.size(), 4); // 30, 35, 40, 45
    // Moves the view only now, after the checks that the export had left it at step 30.
    QVERIFY(v.view.goToStep(45));
    QCOMPARE(firstDifference(gif->frames.last(), shownInPalette(v.view)), QString());
    // The GIF is the only file in the folder, so no temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"stretch.gif"});

    // In edit mode the stretch is the edited puzzle's: editing ends first.
    v.view.OnEditPuzzle();
    QVERIFY(v.view.isEditing());
    v.t.dialogs.exportAnswers.push_back(dir.filePath(QStringLiteral("edited.gif")));
    v.t.frame.OnCmdMsg(res::ID_EXPORT_ANIMATION);
    QVERIFY(!v.view.isEditing());
    // The view stood at step 45 before editing. The 0 shows that the stretch offered belongs to a
    // search begun afresh.
    QCOMPARE(offered.from, 0);
    QVERIFY(decodeGif(fileBytes(dir.filePath(QStringLiteral("edited.gif")))));
}

// Cancel in the progress dialog, or a folder that is not there: no file,
// not even a part of one, and the user told why it failed.
void ExportTest::cancelledOrFailedExportWritesNothing()
{
    ShownView v("hard-one-solution.txt");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.gif"));
    // The target already exists with known contents, so the test can tell a file left alone from
    // one emptied or replaced by the cancelled export.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    v.t.dialogs.exportAnswer = [](ExportAnimationDialog& dialog) {
        dialog.settings.to = 200000; // far longer than the progress dialog's delay
        return int(QDialog::Accepted);
    };
    v.t.dialogs.exportAnswers.push_back(path);
    // Cancels as soon as the progress dialog is handed over. This needs an export that outlasts
    // the dialog's delay, hence the long stretch above.
    v.t.dialogs.onProgress = [](QProgressDialog& progress) { progress.cancel(); };
    v.view.OnExportAnimation();
    QCOMPARE(v.t.dialogs.progressShown, 1);
    QCOMPARE(fileBytes(path), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"long.gif"});
    // Cancelling is the user's own choice, so no message follows it.
    QVERIFY(v.t.dialogs.messages.isEmpty());

    // The cancelling hook must go before the second export, which is meant to fail at writing the
    // file and not by being cancelled.
    v.t.dialogs.onProgress = nullptr;
    v.t.dialogs.exportAnswer = [](ExportAnimationDialog& dialog) {
        dialog.settings.to = 3;
        return int(QDialog::Accepted);
    };
    // The subfolder is never made, so a short stretch has nowhere to be written.
    const QString nowhere = dir.filePath(QStringLiteral("missing/short.gif"));
    v.t.dialogs.exportAnswers.push_back(nowhere);
    v.view.OnExportAnimation();
    QCOMPARE(v.t.dialogs.messages.size(), 1);
    QCOMPARE(v.t.dialogs.messages[0].kind, ViewDialogs::Message::Error);
    QVERIFY(v.t.dialogs.messages[0].text.contains(QStringLiteral("short.gif")));
    QVERIFY(!QFile::exists(nowhere));
}

// The picture as shown, counters and name line included, to a PNG file and
// to the clipboard; Ctrl+C copies nothing.
void ExportTest::pictureAndClipboard()
{
    ShownView v("four-solutions.txt");
    QVERIFY(v.view.goToStep(77));
    // The view's full colours, without shownInPalette: a PNG and the clipboard are not held to a
    // palette, so any loss of colour would be a fault here.
    const QImage shown = v.view.grab(v.view.contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("step.png"));
    v.t.dialogs.exportAnswers.push_back(path);
    v.t.frame.OnCmdMsg(res::ID_EXPORT_PICTURE);
    QCOMPARE(v.t.dialogs.exportOffered, QStringList{"four-solutions.png"});
    QImage written(path);
    QVERIFY(!written.isNull());
    QCOMPARE(firstDifference(written.convertToFormat(QImage::Format_RGB32), shown), QString());

    // A known text goes on the clipboard first, so that a copy set off by Ctrl+C would be seen to
    // replace it.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(&v.view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    // Besides the key press, the command table is asked directly: 0 means no command has the key,
    // and the menu entry must not show one either.
    QCOMPARE(res::commandForKey(Qt::Key_C, Qt::ControlModifier), 0);
    QVERIFY(res::findCommand(res::ID_COPY_PICTURE)->shownKey().isEmpty());
    v.t.frame.OnCmdMsg(res::ID_COPY_PICTURE);
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(firstDifference(copied, shown), QString());
    QCOMPARE(v.view.search.stepCount(), 77);
}

void ExportTest::dialogDefaultsAndRefusals_data()
{
    // The steps are strings because they are typed into the dialog's text boxes, which lets a row
    // hold text that is no number.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("every");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("a stretch") << "5" << "9" << "2" << true;
    QTest::addRow("one step") << "5" << "5" << "1" << true;
    QTest::addRow("to before from") << "9" << "5" << "1" << false;
    QTest::addRow("no steps per frame") << "0" << "5" << "0" << false;
    QTest::addRow("not a number") << "x" << "5" << "1" << false;
    QTest::addRow("negative") << "-1" << "5" << "1" << false;
}

// The usual stretch, and the boxes read or refused with a message.
void ExportTest::dialogDefaultsAndRefusals()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, every);
    QFETCH(bool, accepted);
    // With no end given, the stretch is 100 steps: 12 to 112. With 40 given, as below, it stops at
    // 40.
    const AnimationSettings far = ExportAnimationDialog::defaults(12, std::nullopt);
    QCOMPARE(far.from, 12);
    QCOMPARE(far.to, 112);
    QCOMPARE(far.fps, 5);
    QCOMPARE(ExportAnimationDialog::defaults(12, 40).to, 40);

    ExportAnimationDialog dialog;
    QStringList warnings;
    // Collects the warnings in a list, so that a refusal can be counted and no message box waits
    // for a user.
    dialog.showWarning = [&](const QString& message) { warnings << message; };
    // Settings and width are set before show(), and the checks after it find them in the boxes.
    dialog.settings = far;
    dialog.settings.pauseMs = 500;
    dialog.shownWidth = 529;
    dialog.show();
    QCOMPARE(dialog.toBox()->text(), QStringLiteral("112"));
    QCOMPARE(dialog.pauseBox()->value(), 500);
    QVERIFY(dialog.asShownButton()->isChecked());
    // While the width as shown is chosen, the box displays that width but can't be edited.
    // Choosing the other button further down makes the entered 300 count.
    QVERIFY(!dialog.widthBox()->isEnabled());
    QCOMPARE(dialog.widthBox()->value(), 529);
    dialog.fromBox()->setText(from);
    dialog.toBox()->setText(to);
    dialog.everyBox()->setText(every);
    dialog.fpsBox()->setValue(25);
    dialog.pauseBox()->setValue(1500);
    dialog.widthButton()->setChecked(true);
    dialog.widthBox()->setValue(300);
    dialog.explainBox()->setChecked(true);
    // Reads the boxes into settings and reports whether they were accepted; a refusal gives
    // exactly one warning.
    QCOMPARE(dialog.readSettings(), accepted);
    QCOMPARE(warnings.size(), accepted ? 0 : 1);
    if (accepted) {
        QCOMPARE(dialog.settings.from, from.toLongLong());
        QCOMPARE(dialog.settings.to, to.toLongLong());
        QCOMPARE(dialog.settings.every, every.toLongLong());
        QCOMPARE(dialog.settings.fps, 25);
        QCOMPARE(dialog.settings.pauseMs, 1500);
        QCOMPARE(dialog.settings.look.width, 300);
        QVERIFY(dialog.settings.look.explain);
    } else {
        // A refusal takes over nothing, not even from good boxes: the pause box holds a valid
        // 1500, yet the setting is still 500.
        QCOMPARE(dialog.settings.from, 12); // left as it was
        QCOMPARE(dialog.settings.pauseMs, 500);
    }
}

namespace {

// The program run with no display, as a script runs it.
struct Run {
    // Stands for a program that did not start, did not finish in time or crashed. No row expects
    // -1, so each of these fails the status check.
    int status = -1;
    QString err;
};

// Starts the built program as a separate process, so that its exit status and standard error are
// the real ones, and returns once it has ended or two minutes have passed.
Run runProgram(const QStringList& arguments, const QString& runtimeDir)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A platform plugin chosen for the tests themselves would be inherited and could hide a
    // program that needs a display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Without WAYLAND_DISPLAY a Wayland client still tries a default socket in this folder, so the
    // callers pass an empty temporary one.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NONAGRID_PROGRAM), arguments);
    if (!program.waitForFinished(120000))
        return {};
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardError())};
}

} // namespace

void ExportTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    const QString puzzle = dataFile("easy-one-solution.txt"); // its search ends at step 82
    const QString gif = QStringLiteral("out.gif");
    QTest::addRow("to before from") << QStringList{"--export", gif, "--from", "9", "--to", "5", puzzle} << 2
                                    << "step 5 comes before the first frame's step 9";
    // One step past the end, the nearest value that must be refused.
    QTest::addRow("past the end") << QStringList{"--export", gif, "--from", "0", "--to", "83", puzzle} << 2
                                  << "ends at step 82";
    QTest::addRow("picture past the end") << QStringList{"--export", "out.png", "--step", "90", puzzle} << 2
                                          << "ends at step 82";
    QTest::addRow("not a number") << QStringList{"--export", gif, "--from", "ten", puzzle} << 2 << "--from";
    QTest::addRow("negative") << QStringList{"--export", gif, "--to", "-4", puzzle} << 2 << "--to";
    QTest::addRow("fraction") << QStringList{"--export", gif, "--every", "1.5", puzzle} << 2 << "--every";
    // 0 and 51 lie just outside the range of 1 to 50 on either side.
    QTest::addRow("fps 0") << QStringList{"--export", gif, "--fps", "0", puzzle} << 2 << "from 1 to 50: 0";
    QTest::addRow("fps 51") << QStringList{"--export", gif, "--fps", "51", puzzle} << 2 << "from 1 to 50: 51";
    QTest::addRow("no steps per frame") << QStringList{"--export", gif, "--every", "0", puzzle} << 2 << "--every";
    QTest::addRow("other extension") << QStringList{"--export", "out.jpg", puzzle} << 2 << "out.jpg";
    QTest::addRow("no extension") << QStringList{"--export", "out", puzzle} << 2 << ".gif or .png";
    QTest::addRow("step for a gif") << QStringList{"--export", gif, "--step", "3", puzzle} << 2 << "--step";
    QTest::addRow("no puzzle") << QStringList{"--export", gif} << 2 << "one puzzle file";
    // From here on the arguments are well formed and it is the reading or writing of a file that
    // fails, so the status is 1 and not 2.
    QTest::addRow("no such puzzle") << QStringList{"--export", gif, dataFile("missing.txt")} << 1 << "missing.txt";
    QTest::addRow("write fails") << QStringList{"--export", "no-such-folder/out.gif", puzzle} << 1 << "out.gif";
}

// Refusals: one line on standard error, status 2; a failure, status 1.
// Nothing is written either way.
void ExportTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, says);
    QTemporaryDir dir;
    // Sends the output files into the temporary folder, where the last check can look for them.
    // The fragments expected in the messages, such as "out.jpg", are still found at the end of the
    // longer path.
    for (QString& argument : arguments)
        if (argument.startsWith(QStringLiteral("out")) || argument.startsWith(QStringLiteral("no-such")))
            argument = dir.filePath(argument);
    QTemporaryDir runtime;
    // The language is fixed because the expected fragments are English.
    const Run run = runProgram(arguments << QStringLiteral("--lang") << QStringLiteral("en"), runtime.path());
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    if (status == 2)
        QCOMPARE(run.err.count(u'\n'), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// With no display at all: the GIF of the first 100 steps, in fc, and a
// picture, each as the view would paint it.
void ExportTest::commandLineWritesWithNoDisplay()
{
    QTemporaryDir dir;
    QTemporaryDir runtime;
    const QString gifPath = dir.filePath(QStringLiteral("first.gif"));
    const QString pngPath = dir.filePath(QStringLiteral("step.png"));
    const QString puzzle = dataFile("hard-one-solution.txt");
    Run run = runProgram({"--export", gifPath, "--from", "0", "--to", "100", "--every", "10", "--fps", "20", "--order",
                          "fc", "--lang", "en", puzzle},
                         runtime.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    const std::optional<DecodedGif> gif = decodeGif(fileBytes(gifPath));
    QVERIFY(gif);
    // Steps 0 to 100 in tens, both ends included, make 11 frames.
    QCOMPARE(gif->frames.size(), 11);
    // At 20 frames a second a frame lasts 50 ms, or 5 hundredths. The first is checked because the
    // last may also carry the pause.
    QCOMPARE(gif->delays.first(), 5);
    run = runProgram({"--export", pngPath, "--step", "100", "--order", "fc", "--lang", "en", puzzle}, runtime.path());
    QCOMPARE(run.status, 0);
    const QImage picture(pngPath);
    // Neither run asks for a width or an explanation, so both files must come out at the same
    // size.
    QCOMPARE(picture.size(), gif->size);

    // The same frames as the program's view paints them, at its size, in
    // the same language.
    const nonagrid::LanguageRow& before = nonagrid::languageInUse();
    // Set before the view is made, so that the texts it paints are in the language the program was
    // run with.
    nonagrid::useLanguage(*nonagrid::findLanguage(QStringLiteral("en")));
    // A failed check returns from the function at once; the guard puts the language back even
    // then, so later tests don't run in the wrong one.
    const auto restore = qScopeGuard([&] { nonagrid::useLanguage(before); });
    ShownView v("hard-one-solution.txt", SearchOrder::ForwardCheck);
    // Resizes the frame by the difference between the GIF and the view's contents, which leaves
    // room for the parts around the view. If the contents were 500 wide and the GIF 529, the frame
    // would grow by 29.
    v.t.frame.setFixedSize(v.t.frame.size() + gif->size - v.view.contentsRect().size());
    QTRY_COMPARE(v.view.contentsRect().size(), gif->size);
    // Samples the first, middle and last frames, which are steps 0, 50 and 100.
    for (int i : {0, 5, 10}) {
        QVERIFY(v.view.goToStep(10 * i));
        QCOMPARE(firstDifference(gif->frames[i], shownInPalette(v.view)), QString());
    }
    // The PNG has full colours, so it goes through the palette before it is compared with frame
    // 10, which is step 100 like the picture.
    QCOMPARE(firstDifference(toBoardPalette(picture).convertToFormat(QImage::Format_RGB32), gif->frames[10]), QString());
}

// Supplies main(), which creates the application object before running the slots. The generated
// moc code is included after it because a class with Q_OBJECT is defined in this source and not in
// a header.
QTEST_MAIN(ExportTest)
#include "export_test.moc"
