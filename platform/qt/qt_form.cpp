#include "platform/qt/qt_form.h"

#include "platform/qt/qt_combo_box.h"

#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// The pictures are compiled into this library; naming their resource keeps the linker from dropping it.
static void LinkPictures() { Q_INIT_RESOURCE(norvanta_pictures); }

namespace ui {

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
    const char* caption;
    int top;
    int labelLeft;
    int labelWidth;
};

constexpr std::array<ListPlace, 4> kListPlaces{{
    {"cmbZona", "Label1", "Zona", 6960, 720, 735},
    {"cmbRegione", "Label2", "Regione", 7680, 360, 1095},
    {"cmbProvincia", "Label3", "Provincia", 8400, 120, 1335},
    {"cmbCitta", "Label4", "Città", 9120, 720, 735},
}};

// Arial Black where it is installed. Nothing else is metric-compatible with it, so elsewhere the heaviest Arial
// that fontconfig offers: Liberation Sans Bold where fonts-liberation2 stands in for Arial.
QFont LabelFont() {
    const QString arialBlack = QStringLiteral("Arial Black");
    const QString family = QFontDatabase::hasFamily(arialBlack) ? arialBlack : QStringLiteral("Arial");
    return QFont(family, 12, QFont::Black);
}

QtComboBox* AddList(QWidget& window, const ListPlace& place, const QFont& listFont, const QFont& labelFont) {
    auto* list = new QtComboBox(&window);
    list->setObjectName(QLatin1String(place.listName));
    list->setAccessibleName(QLatin1String(place.listName));
    list->setFont(listFont);
    list->setGeometry(FromTwips(1560, place.top, 5655, 405));

    auto* label = new QLabel(QString::fromUtf8(place.caption), &window);
    label->setObjectName(QLatin1String(place.labelName));
    label->setFont(labelFont);
    label->setForegroundRole(QPalette::WindowText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(FromTwips(place.labelLeft, place.top, place.labelWidth, 375));
    return list;
}

// A picture button with no caption; its tooltip and accessible name say what it does. It is never a default
// button, so Enter and Esc leave it alone, and it takes the focus when clicked.
QPushButton* AddButton(QWidget& window, const char* name, const QString& says, const QString& picture, int left) {
    auto* button = new QPushButton(&window);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(says);
    button->setAccessibleName(says);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setGeometry(FromTwips(left, 9840, 855, 375));
    const QIcon image(picture);
    button->setIcon(image);
    button->setIconSize(image.actualSize(button->size()));
    return button;
}

}  // namespace

QtForm BuildForm() {
    LinkPictures();
    QtForm form;
    form.window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                         Qt::WindowCloseButtonHint);
    QWidget& window = *form.window;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(QStringLiteral("Norvanta"));
    // The small sizes have pictures of their own, drawn to stay sharp.
    QIcon icon;
    for (const char* picture : {":/norvanta/icon-16.png", ":/norvanta/icon-32.png", ":/norvanta/icon.png"})
        icon.addFile(QLatin1String(picture));
    window.setWindowIcon(icon);
    window.setBackgroundRole(QPalette::Button);
    window.setGeometry(FromTwips(3180, 1995, 7545, 10545));
    window.setFixedSize(window.size());

    // The map first, so everything else is drawn over it.
    auto* map = new QLabel(&window);
    map->setObjectName(QStringLiteral("imgMap"));
    map->setGeometry(0, 0, 500, 454);
    // Through QIcon, which takes the @2x picture on a screen that needs it.
    map->setPixmap(QIcon(QStringLiteral(":/norvanta/map.png")).pixmap(map->size(), window.devicePixelRatioF()));

    const QFont listFont(QStringLiteral("Arial"), 12, QFont::Bold);
    // Looked up once: each look-up lists and sorts every font family there is.
    const QFont labelFont = LabelFont();
    for (std::size_t level = 0; level < kListPlaces.size(); ++level)
        form.lists[level] = AddList(window, kListPlaces[level], listFont, labelFont);
    form.buttons = {AddButton(window, "cmdTrova", QStringLiteral("Trova"), QStringLiteral(":/norvanta/find.png"), 2520),
                    AddButton(window, "cmdSuccessivo", QStringLiteral("Trova successivo"),
                              QStringLiteral(":/norvanta/findnext.png"), 4080)};

    const std::array<QWidget*, 6> tabOrder{form.lists[0], form.lists[1],   form.lists[2],
                                           form.lists[3], form.buttons[0], form.buttons[1]};
    for (std::size_t i = 1; i < tabOrder.size(); ++i) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    form.lists[0]->setFocus();
    return form;
}

}  // namespace ui
