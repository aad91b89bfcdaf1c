// The main window's controls: the start panel, the command bar, the work panel's three columns and
// the menus, with their texts.
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QValidator>

#include "album/album_entry.h"
#include "app/language_table.h"
#include "util/program_texts.h"
#include "workspace/entry_delegate.h"
#include "workspace/main_form.h"
#include "workspace/preview_widget.h"
#include "workspace/thumbnail_lists.h"

namespace wexbo {

namespace {

// The smallest work panel that still shows every control of the design.
const QSize kWorkPanelMinimum(900, 400);
// The columns' widths at the first start, and the least each may be given.
constexpr int kSourceColumnWidth = 230;
constexpr int kPictureColumnWidth = 300;
// These minimums are set on the columns themselves, so the splitter cannot be dragged narrower
// than them.
constexpr int kSourceColumnMinimum = 170;
constexpr int kAlbumColumnMinimum = 260;
constexpr int kPictureColumnMinimum = 230;
// How long the status bar explains a refused character.
constexpr int kRefusalMessageMs = 5000;

// Refuses the characters a caption may not hold, and reports each refusal.
class CaptionValidator : public QValidator {
public:
    // The callback runs on every refused edit; one instance is shared by both caption fields.
    CaptionValidator(std::function<void()> refused, QObject* parent)
        : QValidator(parent), refused_(std::move(refused)) {}
    State validate(QString& input, int&) const override {
        // Each forbidden character is looked for in the whole proposed text; the first one found
        // calls refused_ and returns Invalid, which makes the line edit drop the keystroke or
        // paste and keep its previous text.
        for (const char* c = kCaptionForbiddenCharacters; *c; ++c) {
            if (input.contains(QLatin1Char(*c))) {
                refused_();
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    std::function<void()> refused_;
};

// The five captions are German, English, French, Italian and Spanish in that order; ForLanguage
// picks one by the language ProgramTexts currently uses.
QString GalleryCaption() {
    return QString::fromStdString(
        ForLanguage(ProgramTexts().GetLanguage(),
                    {"Onlinegalerie erstellen", "Create Online Gallery", "Créer Galeria en ligne",
                     "Crea Online Galleria", "Crear Galería en línea"}));
}

// Auto-raise draws the button flat until the pointer is over it. Callers that pass nullptr and an
// empty rect rely on a toolbar or layout to adopt and place the button.
QToolButton* FlatButton(QWidget* parent, const QString& text, QRect geometry) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setGeometry(geometry);
    button->setAutoRaise(true);
    return button;
}

// Every column heading shares this look: bold, 10 points, navy.
QLabel* HeadingLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(10);
    label->setFont(font);
    label->setStyleSheet("color: navy;");
    return label;
}

}  // namespace

// The start panel is placed by fixed geometry, not a layout; its New and Open buttons call the
// same slots as the menu items and the command bar.
void TMainForm::BuildStartPanel() {
    SelectVariablesPanel = new QWidget(this);
    SelectVariablesPanel->setObjectName("SelectVariablesPanel");
    SelectVariablesPanel->setAttribute(Qt::WA_StyledBackground);
    SelectVariablesPanel->setStyleSheet(
        "#SelectVariablesPanel { background: white; border: 1px solid #a0a0a0; }");
    ProgrammBildImage = new QLabel(SelectVariablesPanel);
    ProgrammBildImage->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont big = font();
    big.setPointSize(11);
    BeispielBitBtn = new QPushButton(SelectVariablesPanel);
    NewBitBtn = new QPushButton(SelectVariablesPanel);
    Open1BitBtn = new QPushButton(SelectVariablesPanel);
    Delete1BitBtn = new QPushButton(SelectVariablesPanel);
    // The four buttons sit one above the other from y 56 in steps of 72, each 57 high: tops at 56,
    // 128, 200 and 272, leaving 15 pixels between them.
    int top = 56;
    for (QPushButton* button : {BeispielBitBtn, NewBitBtn, Open1BitBtn, Delete1BitBtn}) {
        button->setGeometry(16, top, 249, 57);
        button->setFont(big);
        top += 72;
    }
    connect(BeispielBitBtn, &QPushButton::clicked, this, &TMainForm::BeispielBitBtnClick);
    connect(NewBitBtn, &QPushButton::clicked, this, &TMainForm::NewBildano1Click);
    connect(Open1BitBtn, &QPushButton::clicked, this, &TMainForm::OpenBildano1Click);
    connect(Delete1BitBtn, &QPushButton::clicked, this, &TMainForm::DeleteBildano1Click);
}

// A fixed 52-pixel bar with three toolbars placed by geometry: the command buttons on top, and
// below them the five transform buttons and the caption field. It starts hidden.
void TMainForm::BuildCommandBar() {
    ControllBar1 = new QWidget(this);
    ControllBar1->setObjectName("ControllBar1");
    ControllBar1->setAttribute(Qt::WA_StyledBackground);
    ControllBar1->setStyleSheet(
        "#ControllBar1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 #fdfdfd, stop:1 #d8dce4); border-bottom: 1px solid #b0b0b0; }");
    ControllBar1->setFixedHeight(52);
    BefehlToolBar = new QToolBar(ControllBar1);
    BefehlToolBar->setGeometry(11, 2, 590, 22);
    // Made without parent or geometry: addWidget hands them to the toolbar, which sizes and places
    // them.
    OpenSpeedButton = FlatButton(nullptr, {}, {});
    NewSpeedButton = FlatButton(nullptr, {}, {});
    CreateSpeedButton = FlatButton(nullptr, {}, {});
    for (QToolButton* button : {OpenSpeedButton, NewSpeedButton, CreateSpeedButton}) {
        button->setFixedSize(192, 22);
        BefehlToolBar->addWidget(button);
    }
    connect(OpenSpeedButton, &QToolButton::clicked, this, &TMainForm::OpenBildano1Click);
    connect(NewSpeedButton, &QToolButton::clicked, this, &TMainForm::NewBildano1Click);
    connect(CreateSpeedButton, &QToolButton::clicked, this, &TMainForm::CreateBitBtnClick);

    SymbolToolBar = new QToolBar(ControllBar1);
    SymbolToolBar->setGeometry(11, 28, 136, 22);
    SymbolToolBar->setContentsMargins(0, 0, 0, 0);
    ToolButton1 = FlatButton(nullptr, QString::fromUtf8("⟲"), {});
    ToolButton2 = FlatButton(nullptr, QString::fromUtf8("⟳"), {});
    ToolButton3 = FlatButton(nullptr, QString::fromUtf8("↻"), {});
    ToolButton4 = FlatButton(nullptr, QString::fromUtf8("⇆"), {});
    ToolButton5 = FlatButton(nullptr, QString::fromUtf8("⇅"), {});
    // Each button passes its keyword to TransformAlbumPicture; the buttons under the picture use
    // the same keywords, so both rows do the same five transforms.
    const std::pair<QToolButton*, const char*> symbols[] = {{ToolButton1, "-90"},
                                                            {ToolButton2, "90"},
                                                            {ToolButton3, "180"},
                                                            {ToolButton4, "FlipV"},
                                                            {ToolButton5, "FlipH"}};
    for (const auto& [button, keyword] : symbols) {
        button->setFixedSize(23, 22);
        SymbolToolBar->addWidget(button);
        // The keyword is copied into a std::string that the lambda owns.
        const std::string word = keyword;
        connect(button, &QToolButton::clicked, this, [this, word] { TransformAlbumPicture(word); });
    }

    ToolBar1 = new QToolBar(ControllBar1);
    ToolBar1->setGeometry(150, 28, 451, 22);
    // Label and field fit the 451-pixel toolbar: 153 plus 285 is 438. The label is right-aligned
    // so its text ends next to the field.
    Panel2 = new QLabel;
    Panel2->setFixedWidth(153);
    Panel2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TextEdit1 = new QLineEdit;
    TextEdit1->setFixedWidth(285);
    ToolBar1->addWidget(Panel2);
    ToolBar1->addWidget(TextEdit1);
    // TextEdit1 gets its length limit and validator in BuildCaptionPanel, which therefore has to
    // run after this.
    connect(TextEdit1, &QLineEdit::textChanged, this, &TMainForm::TextEdit1Change);
    ControllBar1->hide();
}

void TMainForm::BuildWorkPanel() {
    BedienPanel = new QWidget(this);
    BedienPanel->setObjectName("BedienPanel");
    BedienPanel->setAttribute(Qt::WA_StyledBackground);
    BedienPanel->setStyleSheet(
        "#BedienPanel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 white, stop:1 rgb(206, 206, 206)); }");
    // Three columns the user can widen or narrow: the source list, the album list with the buttons
    // that move pictures between the two, and the picture with its caption and turns.
    WorkSplitter = new QSplitter(Qt::Horizontal, BedienPanel);
    // No column can be dragged down to nothing; each keeps the minimum width its builder sets.
    WorkSplitter->setChildrenCollapsible(false);
    auto* panelLayout = new QHBoxLayout(BedienPanel);
    panelLayout->setContentsMargins(8, 4, 8, 8);
    panelLayout->addWidget(WorkSplitter);
    // Widths the user gives the columns are kept for the next start.
    connect(WorkSplitter, &QSplitter::splitterMoved, this, [this] {
        const QList<int> widths = WorkSplitter->sizes();
        // The sizes are copied in column order: source, album, picture.
        settings_.workPanelWidths.assign(widths.begin(), widths.end());
    });
    WorkSplitter->addWidget(BuildSourceColumn());
    WorkSplitter->addWidget(BuildAlbumColumn());
    WorkSplitter->addWidget(BuildPictureColumn());
    // A wider window widens the album list; the other columns keep the width the user gave them.
    WorkSplitter->setStretchFactor(0, 0);
    WorkSplitter->setStretchFactor(1, 1);
    WorkSplitter->setStretchFactor(2, 0);
    // The splitter shares out any missing or extra space in proportion to these sizes, so the
    // album column, given the most, takes the largest share at first start.
    WorkSplitter->setSizes({kSourceColumnWidth, kWorkPanelMinimum.width(), kPictureColumnWidth});

    TitleEdit = new QLineEdit(BedienPanel);
    TitleEdit->hide();
    // The title field is hidden; each change goes straight to the album store.
    connect(TitleEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        store_->SetAlbumTitle(text.toStdString());  // TitleEditChange
    });
    // The window never gets smaller than the work panel's controls need, so none is cut off.
    BedienPanel->setMinimumSize(kWorkPanelMinimum);
    BedienPanel->hide();
}

QWidget* TMainForm::BuildSourceColumn() {
    auto* column = new QWidget;
    column->setMinimumWidth(kSourceColumnMinimum);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    Label1 = HeadingLabel(column);
    Label1->setWordWrap(true);  // two lines rather than running into the album list's heading
    OpenBitBtn = new QPushButton(column);
    connect(OpenBitBtn, &QPushButton::clicked, this, &TMainForm::OpenBitBtnClick);
    FileListBox = new SourceListBox(column);
    sourceDelegate_ = new EntryDelegate(150, FileListBox);
    FileListBox->setItemDelegate(sourceDelegate_);
    FileListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(FileListBox, &QListWidget::itemClicked, this, &TMainForm::FileListBoxClick);
    connect(FileListBox, &QListWidget::itemDoubleClicked, this, &TMainForm::FileListBoxDblClick);
    // A drag over the source list sets sourceDrag_ for the album list's drop handling to see.
    FileListBox->onDragOver = [this] { sourceDrag_ = true; };
    // Key presses here go to the same handler the album list uses, so both lists answer the same
    // keys.
    FileListBox->onKeyDown = [this](QKeyEvent* event) { BildanoListBoxKeyDown(event); };
    layout->addWidget(Label1);
    layout->addWidget(OpenBitBtn);
    layout->addWidget(FileListBox, 1);
    return column;
}

// The add and remove buttons with a narrow progress bar under them stand on the left; the album
// list takes the rest of the width.
QWidget* TMainForm::BuildAlbumColumn() {
    auto* column = new QWidget;
    column->setMinimumWidth(kAlbumColumnMinimum);
    auto* layout = new QHBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // The four add and remove buttons, and under them the progress of long work.
    auto* buttons = new QVBoxLayout;
    SpeedButton1 = FlatButton(column, ">", {});
    SpeedButton2 = FlatButton(column, ">>", {});
    SpeedButton3 = FlatButton(column, "<", {});
    SpeedButton4 = FlatButton(column, "<<", {});
    connect(SpeedButton1, &QToolButton::clicked, this, &TMainForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TMainForm::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TMainForm::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TMainForm::SpeedButton4Click);
    PicProgressBar = new QProgressBar(column);
    PicProgressBar->setOrientation(Qt::Vertical);
    PicProgressBar->setTextVisible(false);
    PicProgressBar->setRange(0, 100);
    PicProgressBar->setFixedWidth(16);
    // 80 pixels above the first button, then 10 after each button except 58 after the second,
    // which sets ">" and ">>" apart from "<" and "<<".
    buttons->addSpacing(80);
    for (QToolButton* button : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
        button->setFixedSize(23, 22);
        buttons->addWidget(button);
        buttons->addSpacing(button == SpeedButton2 ? 58 : 10);
    }
    buttons->addSpacing(16);
    // The vertical bar takes the height left under the buttons.
    buttons->addWidget(PicProgressBar, 1, Qt::AlignHCenter);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* list = new QVBoxLayout;
    BildanoLabel = HeadingLabel(column);
    BildanoListBox = new AlbumListBox(column);
    albumDelegate_ = new EntryDelegate(70, BildanoListBox);
    BildanoListBox->setItemDelegate(albumDelegate_);
    BildanoListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Album clicks arrive as model indexes; mouse down, drag and key events come through the
    // list's callbacks, and the drag-over callback's result goes back to the list.
    connect(BildanoListBox, &QAbstractItemView::clicked, this, &TMainForm::BildanoListBoxClick);
    BildanoListBox->onMouseDown = [this](const QPoint& point) { BildanoListBoxMouseDown(point); };
    BildanoListBox->onDragOver = [this](const QPoint& point, QObject* source, const QMimeData* payload) {
        return BildanoListBoxDragOver(point, source, payload);
    };
    BildanoListBox->onDragDrop = [this](const QPoint& point, QObject* source, const QMimeData* payload) {
        BildanoListBoxDragDrop(point, source, payload);
    };
    BildanoListBox->onEndDrag = [this](const QPoint& point) { BildanoListBoxEndDrag(point); };
    BildanoListBox->onKeyDown = [this](QKeyEvent* event) { BildanoListBoxKeyDown(event); };
    BildanoListBox->onKeyUp = [this](QKeyEvent* event) { BildanoListBoxKeyUp(event); };
    list->addWidget(BildanoLabel);
    list->addWidget(BildanoListBox, 1);
    layout->addLayout(list, 1);
    return column;
}

// Heading, the framed preview that takes the spare height, then the caption panel.
QWidget* TMainForm::BuildPictureColumn() {
    auto* column = new QWidget;
    column->setMinimumWidth(kPictureColumnMinimum);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    Label5 = HeadingLabel(column);
    // The preview takes all the height the caption and turn controls leave.
    Panel1 = new QWidget(column);
    Panel1->setObjectName("Panel1");
    Panel1->setAttribute(Qt::WA_StyledBackground);
    Panel1->setStyleSheet("#Panel1 { background: #e8e8e8; border: 1px solid #9a9a9a; }");
    Panel1->setMinimumHeight(120);
    auto* previewLayout = new QVBoxLayout(Panel1);
    previewLayout->setContentsMargins(8, 8, 8, 8);
    LEADImage2 = new PreviewWidget(Panel1);
    previewLayout->addWidget(LEADImage2);
    // The preview widget starts hidden, so at first only Panel1's grey frame shows.
    LEADImage2->hide();
    layout->addWidget(Label5);
    layout->addWidget(Panel1, 1);
    layout->addWidget(BuildCaptionPanel());
    return column;
}

// Builds the heading with its character counter, the caption field, the five transform buttons and
// the create-gallery button.
QWidget* TMainForm::BuildCaptionPanel() {
    TextPanel = new QWidget;
    auto* layout = new QVBoxLayout(TextPanel);
    layout->setContentsMargins(0, 4, 0, 0);
    TextLabel = new QLabel(TextPanel);
    QFont bold = TextLabel->font();
    bold.setBold(true);
    bold.setPointSize(10);
    TextLabel->setFont(bold);
    CaptionCountLabel = new QLabel(TextPanel);
    CaptionCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CaptionCountLabel->setStyleSheet("color: rgb(96, 96, 96);");
    auto* heading = new QHBoxLayout;
    heading->addWidget(TextLabel);
    heading->addStretch();
    heading->addWidget(CaptionCountLabel);
    layout->addLayout(heading);

    TextEdit = new QLineEdit(TextPanel);
    // Captions hold at most kCaptionMaxLength characters and never the characters the list formats
    // split at; a refused character is explained in the status bar.
    auto* captionValidator =
        new CaptionValidator([this] { statusBar()->showMessage(Text(612), kRefusalMessageMs); }, this);
    // One validator instance serves both this field and TextEdit1 in the command bar, so TextEdit1
    // must already exist: BuildCommandBar has to run first.
    for (QLineEdit* field : {TextEdit, TextEdit1}) {
        field->setMaxLength(static_cast<int>(kCaptionMaxLength));
        field->setValidator(captionValidator);
    }
    connect(TextEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The counter shows length against limit, e.g. "12/100" for 12 characters if the limit
        // were 100; the field's maximum length keeps the first number from passing the second. It
        // changes only on textChanged, which setText from code also sends.
        CaptionCountLabel->setText(QString("%1/%2").arg(text.size()).arg(kCaptionMaxLength));
    });
    // Connected after the counter, so the counter is already current when TextEditChange runs.
    connect(TextEdit, &QLineEdit::textChanged, this, &TMainForm::TextEditChange);
    layout->addWidget(TextEdit);

    auto* turns = new QHBoxLayout;
    SpeedButton6 = FlatButton(TextPanel, QString::fromUtf8("⟲"), {});
    SpeedButton5 = FlatButton(TextPanel, QString::fromUtf8("⟳"), {});
    SpeedButton7 = FlatButton(TextPanel, QString::fromUtf8("↻ 180°"), {});
    SpeedButton9 = FlatButton(TextPanel, QString::fromUtf8("⇆"), {});
    SpeedButton10 = FlatButton(TextPanel, QString::fromUtf8("⇅"), {});
    const std::pair<QToolButton*, const char*> transforms[] = {{SpeedButton6, "-90"},
                                                               {SpeedButton5, "90"},
                                                               {SpeedButton7, "180"},
                                                               {SpeedButton9, "FlipV"},
                                                               {SpeedButton10, "FlipH"}};
    for (const auto& [button, keyword] : transforms) {
        // The half-turn button is wider for its "180°" text; the gaps after the clockwise and
        // half-turn buttons group the quarter turns, the half turn and the two flips.
        button->setFixedSize(button == SpeedButton7 ? 50 : 28, 28);
        turns->addWidget(button);
        if (button == SpeedButton5 || button == SpeedButton7) turns->addSpacing(12);
        const std::string word = keyword;
        connect(button, &QToolButton::clicked, this, [this, word] { TransformAlbumPicture(word); });
    }
    turns->addStretch();
    layout->addLayout(turns);
    CreateBitBtn = new QPushButton(TextPanel);
    connect(CreateBitBtn, &QPushButton::clicked, this, &TMainForm::CreateBitBtnClick);
    layout->addWidget(CreateBitBtn);
    return TextPanel;
}

// Menus and actions are made with empty texts; SetTexts fills them in, so it must run after this.
void TMainForm::BuildMenus() {
    Bildano1 = menuBar()->addMenu(QString());
    OpenBildano1 = Bildano1->addAction(QString(), this, &TMainForm::OpenBildano1Click);
    NewBildano1 = Bildano1->addAction(QString(), this, &TMainForm::NewBildano1Click);
    DeleteBildano1 = Bildano1->addAction(QString(), this, &TMainForm::DeleteBildano1Click);
    Bildano1->addSeparator();
    Programmbeenden1 = Bildano1->addAction(QString(), this, &TMainForm::Programmbeenden1Click);
    // The gallery command is an action on the menu bar itself, not a menu, so one click or Ctrl+G
    // starts it.
    Onlinegalerieerstellen1 = menuBar()->addAction(QString(), this, &TMainForm::CreateBitBtnClick);
    Hilfe1 = menuBar()->addMenu(QString());
    Info1 = Hilfe1->addAction(QString(), this, &TMainForm::Info1Click);
    // The keys people know from other desktop programs.
    OpenBildano1->setShortcut(Qt::CTRL | Qt::Key_O);
    NewBildano1->setShortcut(Qt::CTRL | Qt::Key_N);
    Onlinegalerieerstellen1->setShortcut(Qt::CTRL | Qt::Key_G);
    Programmbeenden1->setShortcut(Qt::CTRL | Qt::Key_Q);
    Info1->setShortcut(Qt::Key_F1);
}

// Puts the current language's texts on the controls; it dereferences every widget the Build
// methods create, so all of them must have run. Each call sets every text anew.
void TMainForm::SetTexts() {
    BeispielBitBtn->setText(Text(518));
    NewBitBtn->setText(Text(519));
    Open1BitBtn->setText(Text(520));
    Delete1BitBtn->setText(Text(521));
    // The menus' texts carry their Alt keys.
    Bildano1->setTitle(Text(613));
    OpenBildano1->setText(Text(614));
    NewBildano1->setText(Text(615));
    DeleteBildano1->setText(Text(616));
    Programmbeenden1->setText(Text(617));
    Onlinegalerieerstellen1->setText(Text(618));
    Hilfe1->setTitle(Text(619));
    Info1->setText(Text(620));
    OpenSpeedButton->setText(Text(525));
    NewSpeedButton->setText(Text(526));
    // Both gallery buttons take GalleryCaption's own five-language list instead of a numbered
    // text.
    CreateBitBtn->setText(GalleryCaption());
    CreateSpeedButton->setText(GalleryCaption());
    OpenBitBtn->setToolTip(Text(589));
    Label1->setText(Text(590));
    OpenBitBtn->setText(Text(591));
    BildanoLabel->setText(Text(592));
    Label5->setText(Text(593));
    TextLabel->setText(Text(596));
    TextEdit->setAccessibleName(Text(596));  // screen readers name the caption field by its heading
    // The trailing spaces keep the right-aligned heading from touching TextEdit1 beside it.
    Panel2->setText(Text(596) + "   ");
    SpeedButton6->setToolTip(Text(603));
    SpeedButton5->setToolTip(Text(604));
    SpeedButton7->setToolTip(Text(605));
    SpeedButton9->setToolTip(Text(606));
    SpeedButton10->setToolTip(Text(607));
    SpeedButton1->setToolTip(Text(608));
    SpeedButton2->setToolTip(Text(609));
    SpeedButton3->setToolTip(Text(610));
    SpeedButton4->setToolTip(Text(611));
    // The command bar's transform buttons get the same tooltips as their counterparts under the
    // picture.
    ToolButton1->setToolTip(Text(603));
    ToolButton2->setToolTip(Text(604));
    ToolButton3->setToolTip(Text(605));
    ToolButton4->setToolTip(Text(606));
    ToolButton5->setToolTip(Text(607));
    // The headings are resized to fit their new texts.
    for (QLabel* label : {BildanoLabel, Label5, TextLabel}) label->adjustSize();
    Label1->setGeometry(8, 2, 180, 30);
}

}  // namespace wexbo
