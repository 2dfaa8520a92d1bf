#include "platform/qt/qt_form.h"

#include "platform/qt/qt_combo_box.h"

#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// The pictures are compiled into this library; naming their resource keeps the linker from dropping it.
static void LinkPictures()
{
    Q_INIT_RESOURCE(norvanta_pictures);
}

namespace ui {

namespace {

constexpr int kTwipsPerPixel = 15;

QRect FromTwips(int Left, int Top, int Width, int Height)
{
    return {Left / kTwipsPerPixel, Top / kTwipsPerPixel, Width / kTwipsPerPixel, Height / kTwipsPerPixel};
}

QFont ListFont()
{
    return QFont(QStringLiteral("Arial"), 12, QFont::Bold);
}

// Arial Black where it is installed. Nothing else is metric-compatible with it, so elsewhere the heaviest
// Arial that fontconfig offers: Liberation Sans Bold where fonts-liberation2 stands in for Arial.
QFont LabelFont()
{
    const QString ArialBlack = QStringLiteral("Arial Black");
    const QString Family = QFontDatabase::hasFamily(ArialBlack) ? ArialBlack : QStringLiteral("Arial");
    return QFont(Family, 12, QFont::Black);
}

QtComboBox* AddList(QWidget& Window, const char* Name, int Top)
{
    auto* List = new QtComboBox(&Window);
    List->setObjectName(QLatin1String(Name));
    List->setAccessibleName(QLatin1String(Name));
    List->setFont(ListFont());
    List->setGeometry(FromTwips(1560, Top, 5655, 405));
    return List;
}

// Labels are right-aligned, their right edges at 1455 twips, just left of the lists.
void AddLabel(QWidget& Window, const char* Name, const QString& Caption, const QFont& Font, int Left, int Top, int Width)
{
    auto* Label = new QLabel(Caption, &Window);
    Label->setObjectName(QLatin1String(Name));
    Label->setFont(Font);
    Label->setForegroundRole(QPalette::WindowText);
    Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label->setGeometry(FromTwips(Left, Top, Width, 375));
}

// A picture button with no caption; its tooltip and accessible name say what it does. It is never a default
// button, so Enter and Esc leave it alone, and it takes the focus when clicked.
QPushButton* AddButton(QWidget& Window, const char* Name, const QString& Says, const QString& Picture, int Left)
{
    auto* Button = new QPushButton(&Window);
    Button->setObjectName(QLatin1String(Name));
    Button->setToolTip(Says);
    Button->setAccessibleName(Says);
    Button->setAutoDefault(false);
    Button->setDefault(false);
    Button->setFocusPolicy(Qt::StrongFocus);
    Button->setGeometry(FromTwips(Left, 9840, 855, 375));
    const QIcon Image(Picture);
    Button->setIcon(Image);
    Button->setIconSize(Image.actualSize(Button->size()));
    return Button;
}

}  // namespace

QtForm BuildForm()
{
    LinkPictures();
    QtForm Form;
    Form.Window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                         Qt::WindowCloseButtonHint);
    QWidget& Window = *Form.Window;
    Window.setObjectName(QStringLiteral("frmMain"));
    Window.setWindowTitle(QStringLiteral("Norvanta"));
    // The small sizes have pictures of their own, drawn to stay sharp.
    QIcon Icon;
    for (const char* Picture : {":/norvanta/icon-16.png", ":/norvanta/icon-32.png", ":/norvanta/icon.png"})
        Icon.addFile(QLatin1String(Picture));
    Window.setWindowIcon(Icon);
    Window.setBackgroundRole(QPalette::Button);
    Window.setGeometry(FromTwips(3180, 1995, 7545, 10545));
    Window.setFixedSize(Window.size());

    // The map first, so everything else is drawn over it.
    auto* Map = new QLabel(&Window);
    Map->setObjectName(QStringLiteral("imgMap"));
    Map->setGeometry(0, 0, 500, 454);
    // Through QIcon, which takes the @2x picture on a screen that needs it.
    Map->setPixmap(QIcon(QStringLiteral(":/norvanta/map.png")).pixmap(Map->size(), Window.devicePixelRatioF()));

    Form.Lists = {AddList(Window, "cmbZona", 6960), AddList(Window, "cmbRegione", 7680),
                  AddList(Window, "cmbProvincia", 8400), AddList(Window, "cmbCitta", 9120)};
    // Looked up once: each look-up lists and sorts every font family there is.
    const QFont Caption = LabelFont();
    AddLabel(Window, "Label1", QStringLiteral("Zona"), Caption, 720, 6960, 735);
    AddLabel(Window, "Label2", QStringLiteral("Regione"), Caption, 360, 7680, 1095);
    AddLabel(Window, "Label3", QStringLiteral("Provincia"), Caption, 120, 8400, 1335);
    AddLabel(Window, "Label4", QStringLiteral("Città"), Caption, 720, 9120, 735);
    Form.Buttons = {AddButton(Window, "cmdTrova", QStringLiteral("Trova"), QStringLiteral(":/norvanta/find.png"), 2520),
                    AddButton(Window, "cmdSuccessivo", QStringLiteral("Trova successivo"),
                              QStringLiteral(":/norvanta/findnext.png"), 4080)};

    const std::array<QWidget*, 6> TabOrder{Form.Lists[0], Form.Lists[1], Form.Lists[2], Form.Lists[3],
                                           Form.Buttons[0], Form.Buttons[1]};
    for (size_t i = 1; i < TabOrder.size(); ++i)
        QWidget::setTabOrder(TabOrder[i - 1], TabOrder[i]);
    Form.Lists[0]->setFocus();
    return Form;
}

}  // namespace ui
