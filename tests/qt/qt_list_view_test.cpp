// The open list must look and behave as the combo box's own list view (a QListView with items of one size) does:
// both are driven through the same script of keys, mouse moves and scrolling, on the same items, and after each
// step they must show the same picture, the same current row and the same scroll bar.
#include "platform/qt/qt_list_view.h"
#include "tests/qt/qt_test_support.h"

#include <QComboBox>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>

#include <functional>
#include <memory>

namespace {

// One named step of the script; act receives the open list's view through its base class, so the
// same step drives either view.
struct Step {
    const char* name;
    std::function<void(QAbstractItemView&)> act;
};

// What a person sees of the open list after a step.
struct Seen {
    QImage picture;
    // Row of view.currentIndex(); -1 while no item is current, as right after setCurrentIndex(-1)
    // or with no items.
    int currentRow;
    // scrolled, scrollEnd and page hold the vertical scroll bar's value, maximum and pageStep, so
    // both scroll position and range must match.
    int scrolled;
    int scrollEnd;
    int page;
};

// Which open list ListWindow builds: the combo box's default QListView with uniform item sizes, or
// norvanta's UniformListView.
enum class View { TheComboBoxsOwn, Uniform };

// A window with one editable list as the program's are, its items, and its open list made by view.
class ListWindow {
public:
    // Window size, geometry and font are fixed, so both windows of a case draw their open lists at
    // the same size and the pictures can be compared pixel by pixel.
    ListWindow(View view, const QStringList& items, QAbstractItemView::ScrollMode mode) {
        mWindow.resize(503, 703);
        mList = new QComboBox(&mWindow);
        mList->setGeometry(104, 464, 377, 27);
        mList->setFont(QFont("Arial", 12, QFont::Bold));
        mList->setEditable(true);
        mList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        if (view == View::Uniform)
            mList->setView(new norvanta::qt::UniformListView(*mList));
        else
            qobject_cast<QListView*>(mList->view())->setUniformItemSizes(true);
        // Set after setView, so the mode reaches whichever view the combo box ends up with.
        mList->view()->setVerticalScrollMode(mode);
        // The model is set after the view, so the view in use shows these items.
        mList->setModel(new QStringListModel(items, mList));
        // No item is picked before opening, so both lists start from the same current row.
        mList->setCurrentIndex(-1);
        mWindow.show();
        norvanta::support::MakeActive(mWindow);
    }

    // What each step shows; nothing when the list does not open.
    std::vector<Seen> Run(const std::vector<Step>& steps) {
        std::vector<Seen> seen;
        // Clicking the arrow spot opens the list; if it stays hidden, Run returns no steps, and
        // the test then requires the other window to return none either.
        QTest::mouseClick(mList, Qt::LeftButton, Qt::NoModifier, norvanta::support::ArrowSpot(*mList));
        QAbstractItemView& view = *mList->view();
        if (!view.isVisible()) return seen;
        for (const Step& step : steps) {
            step.act(view);
            // Pending events are handled so the view repaints and its scroll bar settles before
            // the step is recorded.
            QCoreApplication::processEvents();
            const QScrollBar& bar = *view.verticalScrollBar();
            // The popup's whole window is grabbed, so its frame and scroll bar are part of the
            // picture.
            seen.push_back({view.window()->grab().toImage(), view.currentIndex().row(), bar.value(), bar.maximum(),
                            bar.pageStep()});
        }
        return seen;
    }

private:
    QWidget mWindow;
    QComboBox* mList;
};

void Key(QAbstractItemView& view, Qt::Key key) { QTest::keyClick(&view, key); }

// The script moves by keys through the list and past both ends, then by mouse hover and scroll bar
// actions, which do not go through key handling.
const std::vector<Step> kScript = {
    {"opened", [](QAbstractItemView&) {}},
    {"Down", [](QAbstractItemView& view) { Key(view, Qt::Key_Down); }},
    {"Down again", [](QAbstractItemView& view) { Key(view, Qt::Key_Down); }},
    {"Page Down", [](QAbstractItemView& view) { Key(view, Qt::Key_PageDown); }},
    {"Page Down again", [](QAbstractItemView& view) { Key(view, Qt::Key_PageDown); }},
    {"Up", [](QAbstractItemView& view) { Key(view, Qt::Key_Up); }},
    {"End", [](QAbstractItemView& view) { Key(view, Qt::Key_End); }},
    {"Down at the end", [](QAbstractItemView& view) { Key(view, Qt::Key_Down); }},
    {"Page Up", [](QAbstractItemView& view) { Key(view, Qt::Key_PageUp); }},
    {"mouse over a row", [](QAbstractItemView& view) { QTest::mouseMove(view.viewport(), QPoint(40, 50)); }},
    {"scrolled a page",
     [](QAbstractItemView& view) { view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
    {"scrolled a row back",
     [](QAbstractItemView& view) { view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); }},
    {"mouse over another row", [](QAbstractItemView& view) { QTest::mouseMove(view.viewport(), QPoint(60, 10)); }},
    {"Home", [](QAbstractItemView& view) { Key(view, Qt::Key_Home); }},
    {"Up at the top", [](QAbstractItemView& view) { Key(view, Qt::Key_Up); }},
};

const QString kLongName = QString::fromUtf8("Una città dal nome lunghissimo che non sta nella lista aperta");

// Three syllables give names of varied widths; the number keeps each unique. For k = 13: 13 % 12 =
// 1, 13 / 12 = 1 and 13 / 7 = 1 each pick "sa", giving "sasasa 13".
QStringList ManyNames(int count) {
    const QStringList syllables{"ca", "sa", "no", "ri", "tà", "mon", "vì", "là", "te", "Gna", "bo", "ro"};
    QStringList names;
    for (int k = 0; k < count; ++k)
        names << syllables[k % 12] + syllables[(k / 12) % 12] + syllables[(k / 7) % 12] + " " + QString::number(k);
    return names;
}

TEST(UniformListView, LooksAndMovesAsTheComboBoxsOwnView) {
    norvanta::test::EnsureApplication();
    // Ten names fill the open list without scrolling and eleven need a scroll bar, as the labels
    // say; the long name is tried first and later in the list.
    const std::vector<std::pair<const char*, QStringList>> lists = {
        {"many", ManyNames(300)},
        {"a few, no scroll bar", {"Asti", "Bari", "Como"}},
        {"as many as fit", ManyNames(10)},
        {"one more than fit", ManyNames(11)},
        {"none", {}},
        {"a name longer than the list is wide, first", QStringList{kLongName} + ManyNames(30)},
        {"a name longer than the list is wide, later", ManyNames(5) + QStringList{kLongName} + ManyNames(30)},
    };
    // Every list is run in both scroll modes, fourteen cases in all.
    for (const QAbstractItemView::ScrollMode mode :
         {QAbstractItemView::ScrollPerItem, QAbstractItemView::ScrollPerPixel})
        for (const auto& [label, items] : lists) {
            SCOPED_TRACE(std::string(label) + (mode == QAbstractItemView::ScrollPerItem ? ", by rows" : ", by pixels"));
            // Each ListWindow is a temporary, destroyed after Run, so the two windows of a case
            // are never shown together.
            const std::vector<Seen> expected = ListWindow(View::TheComboBoxsOwn, items, mode).Run(kScript);
            const std::vector<Seen> seen = ListWindow(View::Uniform, items, mode).Run(kScript);
            // A size mismatch means one list opened and the other did not; the steps cannot then
            // be paired.
            ASSERT_EQ(seen.size(), expected.size());
            for (std::size_t step = 0; step < seen.size(); ++step) {
                SCOPED_TRACE(kScript[step].name);
                EXPECT_EQ(seen[step].currentRow, expected[step].currentRow);
                EXPECT_EQ(seen[step].scrolled, expected[step].scrolled);
                EXPECT_EQ(seen[step].scrollEnd, expected[step].scrollEnd);
                EXPECT_EQ(seen[step].page, expected[step].page);
                // The pictures are compared with QImage's operator==.
                EXPECT_TRUE(seen[step].picture == expected[step].picture);
            }
        }
}

}  // namespace
