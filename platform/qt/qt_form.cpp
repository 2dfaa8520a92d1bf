#include "platform/qt/qt_form.h"

#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_held_input.h"
#include "platform/qt/qt_map.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_search_field.h"
#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace norvanta::qt {

namespace {

constexpr int kTwipsPerPixel = 15;

QRect FromTwips(int left, int top, int width, int height) {
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

// One list and its label, in twips. The labels are right-aligned, their right edges at 1455 twips, just left of
// the lists.
struct ListPlace {
    const char* listName;
    const char* labelName;
    data::MarkedText caption;
    int top;
    int labelLeft;
    int labelWidth;
};

constexpr std::array<ListPlace, 4> kListPlaces{{
    {"cmbZona", "Label1", NORVANTA_TEXT("qt", "Zona"), 6960, 720, 735},
    {"cmbRegione", "Label2", NORVANTA_TEXT("qt", "Regione"), 7680, 360, 1095},
    {"cmbProvincia", "Label3", NORVANTA_TEXT("qt", "Provincia"), 8400, 120, 1335},
    {"cmbCitta", "Label4", NORVANTA_TEXT("qt", "Città"), 9120, 720, 735},
}};

// Arial Black where it is installed. Nothing else is metric-compatible with it, so elsewhere the heaviest Arial
// that fontconfig offers, its bold (Liberation Sans Bold where fonts-liberation2 stands in for Arial): the lists'
// own font, which asking for the black weight of Arial would only find again, in a font engine of its own.
// Installed means among the families the font database lists (as "Arial Black [Foundry]" where two foundries have
// it), which costs less than QFontDatabase::hasFamily's look-up of fontconfig's substitutes, none for this family.
QFont LabelFont(const QFont& listFont) {
    const QString arialBlack = QStringLiteral("Arial Black");
    const QStringList installed = QFontDatabase::families();
    const bool hasArialBlack = std::any_of(installed.begin(), installed.end(), [&arialBlack](const QString& family) {
        return family == arialBlack || family.startsWith(arialBlack + QStringLiteral(" ["));
    });
    return hasArialBlack ? QFont(arialBlack, 12, QFont::Black) : listFont;
}

// The label comes first, so that a screen reader meets it before its list; it is the list's buddy, and the list
// is named after it.
QtComboBox* AddList(QWidget& window, const ListPlace& place, const QFont& labelFont) {
    const QString caption = ToQt(place.caption);
    auto* label = new QLabel(caption, &window);
    label->setObjectName(QLatin1String(place.labelName));
    label->setFont(labelFont);
    label->setForegroundRole(QPalette::WindowText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(FromTwips(place.labelLeft, place.top, place.labelWidth, 375));

    auto* list = new QtComboBox(&window);
    list->setObjectName(QLatin1String(place.listName));
    list->setAccessibleName(caption);
    list->setGeometry(FromTwips(1560, place.top, 5655, 405));
    label->setBuddy(list);
    return list;
}

// A picture button with no caption (its picture comes with the others, see ShowPictures); its tooltip and
// accessible name say what it does, the tooltip and the accessible description its key too. It is never a default
// button, so Enter and Esc leave it alone, and it takes the focus when clicked. Its key acts as a person would: the
// focus moves to it, then it is clicked.
QPushButton* AddButton(QWidget& window, const char* name, data::MarkedText says, const QKeySequence& key, int left) {
    auto* button = new QPushButton(&window);
    const std::string keyText = FromQt(key.toString(QKeySequence::NativeText));
    button->setObjectName(QLatin1String(name));
    button->setToolTip(ToQt(data::Message(NORVANTA_TEXT("qt", "%1 (%2)"), says, keyText)));
    button->setAccessibleName(ToQt(says));
    button->setAccessibleDescription(ToQt(data::Message(NORVANTA_TEXT("qt", "Tasto: %1"), keyText)));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setGeometry(FromTwips(left, 9840, 855, 375));
    button->setIconSize(kButtonPicture);
    QObject::connect(new QShortcut(key, &window), &QShortcut::activated, button, [button] {
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    });
    return button;
}

}  // namespace

QtForm BuildForm() {
    // A list's line edit lays out its first, empty text in the application's font before it takes the window's:
    // while the window is built the application's font is the lists' font, so that no second font is loaded just
    // for that. Dialogs, menus and tooltips keep the desktop's font.
    const QFont listFont(QStringLiteral("Arial"), 12, QFont::Bold);
    const QFont desktopFont = QApplication::font();
    QApplication::setFont(listFont);

    QtForm form;
    form.window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                         Qt::WindowCloseButtonHint);
    QWidget& window = *form.window;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(QStringLiteral("Norvanta"));
    window.setBackgroundRole(QPalette::Button);
    window.setGeometry(FromTwips(3180, 1995, 7545, 10545));
    window.setFixedSize(window.size());
    window.setFont(listFont);

    // The map first, so everything else is drawn over it.
    form.map = new QtMap(&window);
    form.map->setObjectName(QStringLiteral("imgMap"));
    form.map->setGeometry(0, 0, kMapWidth, kMapHeight);
    form.map->setAlignment(Qt::AlignCenter);
    form.map->setAccessibleName(ToQt(NORVANTA_TEXT("qt", "Mappa")));

    // Looked up once: each look-up lists every font family there is.
    const QFont labelFont = LabelFont(window.font());
    for (std::size_t level = 0; level < kListPlaces.size(); ++level)
        form.lists[level] = AddList(window, kListPlaces[level], labelFont);
    form.buttons = {
        AddButton(window, "cmdTrova", NORVANTA_TEXT("qt", "Trova"), QKeySequence(Qt::CTRL | Qt::Key_F), 2520),
        AddButton(window, "cmdSuccessivo", NORVANTA_TEXT("qt", "Trova successivo"), QKeySequence(Qt::Key_F3), 4080)};
    for (const QKeySequence& close : {QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(close, &window);
        shortcut->setObjectName(QLatin1String(HeldInput::kClosesWindow));
        QObject::connect(shortcut, &QShortcut::activated, &window, &QWidget::close);
    }

    // Last, so that its list of results lies over everything else; in the desktop's font, as it is no list.
    form.search = new QtSearchField(window, desktopFont);
    QtSearchField* search = form.search;
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &window), &QShortcut::activated, search,
                     [search] {
                         search->setFocus(Qt::ShortcutFocusReason);
                         search->selectAll();
                     });

    const std::array<QWidget*, 7> tabOrder{form.lists[0],   form.lists[1],   form.lists[2], form.lists[3],
                                           form.buttons[0], form.buttons[1], form.search};
    for (std::size_t i = 1; i < tabOrder.size(); ++i) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    form.lists[0]->setFocus();
    QApplication::setFont(desktopFont);
    return form;
}

QSize MapArea() { return QSize(kMapWidth, kMapHeight) * QGuiApplication::primaryScreen()->devicePixelRatio(); }

namespace {

// A picture drawn at one device pixel a pixel, or at two where the screen has them.
QIcon IconOf(const std::array<QImage, 2>& sizes) {
    QIcon icon;
    for (std::size_t scale = 0; scale < sizes.size(); ++scale) {
        QPixmap pixmap = QPixmap::fromImage(sizes[scale]);
        pixmap.setDevicePixelRatio(static_cast<qreal>(scale + 1));
        icon.addPixmap(pixmap);
    }
    return icon;
}

void ShowMap(QtMap& map, const MapPicture& picture) {
    if (picture.boundaries) {
        map.UseBoundaryMap(picture.boundaries);
        map.Describe(
            ToQt(data::Message(NORVANTA_TEXT("qt", "La mappa dei luoghi, dai confini %1"), FromQt(picture.file))));
        return;
    }
    if (!picture.image.isNull()) {
        map.ShowPicture(picture.image, picture.redrawn);
        map.UseShapes(picture.shapeNames, picture.areas);
        map.Describe(ToQt(data::Message(picture.drawing ? NORVANTA_TEXT("qt", "La mappa dei luoghi, dal disegno %1")
                                                        : NORVANTA_TEXT("qt", "La mappa dei luoghi, dall'immagine %1"),
                                        FromQt(picture.file))));
        return;
    }
    // Quiet: a text of the desktop's font in the placeholder colour in the middle of the empty area, no frame.
    map.setFont(QApplication::font());
    map.setForegroundRole(QPalette::PlaceholderText);
    map.setWordWrap(true);
    map.setText(
        ToQt(data::Message(NORVANTA_TEXT("qt", "Nessuna mappa\n\nPer vederne una, mettere %1"), picture.wanted)));
    map.Describe(
        ToQt(picture.file.isEmpty()
                 ? data::Message(NORVANTA_TEXT("qt", "Nessuna mappa: per vederne una, mettere %1"), picture.wanted)
                 : data::Message(NORVANTA_TEXT("qt", "Nessuna mappa: la mappa %1 non si può leggere"),
                                 FromQt(picture.file))));
}

}  // namespace

void ShowPictures(QtForm& form, const Pictures& pictures) {
    // The small sizes have pictures of their own, drawn to stay sharp.
    QIcon icon;
    for (const QImage& size : pictures.icon) icon.addPixmap(QPixmap::fromImage(size));
    form.window->setWindowIcon(icon);
    form.buttons[0]->setIcon(IconOf(pictures.find));
    form.buttons[1]->setIcon(IconOf(pictures.findNext));
    ShowMap(*form.map, pictures.map);
}

}  // namespace norvanta::qt
