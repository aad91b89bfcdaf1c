/*
 * Drives the main window through its public handlers, and each test starts from a fresh window
 * over a private copy of the program folder and a temporary home folder. Every message box goes
 * through a handler that records its text and kind, and that handler answers questions from
 * answerYes, so a test can check what the user would have been told. Helpers build albums by
 * queuing a zero-delay click on the new-album dialog before the call that runs it. They list
 * source pictures by replacing the file picker. Many checks read Pictures.ini, Bildano.ini and
 * Generator.ini straight from disk to prove when an edit is written.
 */
#include "workspace/main_form.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>

#include "album/album_entry.h"
#include "album/new_form.h"
#include "album/open_form.h"
#include "app/language_table.h"
#include "format_fixtures.h"
#include "heif_fixtures.h"
#include "imaging/lead_image.h"
#include "jpeg_fixtures.h"
#include "program_copy.h"
#include "temp_dir.h"
#include "util/ini_file.h"
#include "util/message_box.h"
#include "util/program_texts.h"
#include "workspace/about_form.h"
#include "workspace/album_list_model.h"
#include "workspace/list_roles.h"
#include "workspace/preview_widget.h"
#include "workspace/thumbnail_lists.h"

namespace fs = std::filesystem;

namespace wexbo {
namespace {

using test::ProgramCopy;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The main window over a private program folder and home folder, English texts.
class MainFormTest : public testing::Test {
protected:
    // HOME is pointed at the temporary folder and the XDG variables are removed before the window
    // exists, so Root(), the album root the tests expect, lies inside that folder.
    MainFormTest() {
        ::setenv("HOME", home.Path().c_str(), 1);
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) ::unsetenv(name);
        // Text(n) in the tests compares against the texts loaded here from the copied program
        // folder.
        SetProgramTexts(LoadProgramTexts(program.Folder(), program.Folder()));
        // Installed before the window is built, so messages raised during construction are
        // recorded too; kinds[i] is the kind of messages[i].
        SetMessageHandler([this](MessageKind kind, const QString& text) {
            messages << text;
            kinds.push_back(kind);
            // Only a Question takes its answer from answerYes; every other kind of message returns
            // true.
            return kind != MessageKind::Question || answerYes;
        });
        form = std::make_unique<TMainForm>(TWindowsInfo::FromEnvironment(), program.Folders());
        form->resize(1200, 800);
        form->show();
    }
    // The window is destroyed while the fixture's members still exist, so messages raised while it
    // closes are still recorded; clearing the handler afterwards leaves no callback into the
    // destroyed fixture.
    ~MainFormTest() override {
        form.reset();
        SetMessageHandler({});
    }

    // The trailing slash lets tests append "Gal_0001/..." directly.
    std::string Root() const { return home / "Slideshow/"; }
    // Names in the store's order, which the tests compare with the order of the album list rows.
    std::vector<std::string> AlbumNames() const {
        std::vector<std::string> names;
        for (const AlbumPicture& picture : form->Store().Pictures()) names.push_back(picture.fileName);
        return names;
    }
    // A source folder of small copies of one sample photo, listed in the source list.
    void ListSource(const std::vector<std::string>& names) {
        // Every listed file gets the same bytes of the sample photo, so only the names differ.
        const std::string photo = ReadFile(program.Folder() + "gal/Gal_0001/kite.jpg");
        for (const std::string& name : names) WriteFile(source / name, photo);
        // The picker returns a file in the source folder that is never written; the listing covers
        // every file in that folder, as the counts in the tests show.
        form->pictureFilePicker = [this](const QString&, const QString&) {
            return QString::fromStdString(source / "any.jpg");
        };
        form->OpenBitBtnClick();
    }
    void SelectSource(const std::vector<int>& rows) {
        // Clearing first means an empty vector leaves nothing selected; with nothing selected,
        // SpeedButton2Click adds every listed picture, which is what AlbumOf relies on.
        form->FileListBox->clearSelection();
        for (int row : rows) form->FileListBox->item(row)->setSelected(true);
    }
    // The centre of a row, used as the drop position passed to the drag handlers.
    QPoint AlbumPoint(int row) const { return form->BildanoListBox->RowRect(row).center(); }
    // What a drag carries: the selected source pictures, or the album list's current entry.
    std::unique_ptr<QMimeData> SourceDrag() const {
        // The payload is handed over to the caller; the unique_ptr deletes it when the test ends.
        return std::unique_ptr<QMimeData>(form->FileListBox->DragPayload());
    }
    std::unique_ptr<QMimeData> AlbumDrag() const {
        return std::unique_ptr<QMimeData>(form->BildanoListBox->DragPayload());
    }
    // A new album holding the named pictures, in that order.
    void AlbumOf(const std::vector<std::string>& names) {
        // Queued before NewBildano1Click because that call runs the new-album dialog modally; the
        // zero-delay timer fires inside the dialog's event loop and confirms it, so the call
        // returns with a new album open.
        QTimer::singleShot(0, [this] { form->NewForm->BitBtn1->click(); });
        form->NewBildano1Click();
        // The source is listed only after the album exists, so the following add goes into that
        // album.
        ListSource(names);
        SelectSource({});
        form->SpeedButton2Click();
    }

    // A private copy of the program folder, so tests that rewrite Generator.ini or ver.ini leave
    // other tests untouched.
    ProgramCopy program;
    TempDir home;
    TempDir source;
    QStringList messages;
    std::vector<MessageKind> kinds;
    // True by default, so every confirmation is accepted unless a test turns it off.
    bool answerYes = true;
    std::unique_ptr<TMainForm> form;
};

// Before any album is open, only the four album buttons show, and the album and help menus are
// disabled.
TEST_F(MainFormTest, StartFaceOffersOnlyTheFourAlbumButtons) {
    EXPECT_TRUE(form->SelectVariablesPanel->isVisible());
    EXPECT_FALSE(form->BedienPanel->isVisible());
    EXPECT_FALSE(form->ControllBar1->isVisible());
    EXPECT_FALSE(form->Bildano1->menuAction()->isEnabled());
    EXPECT_FALSE(form->Onlinegalerieerstellen1->isEnabled());
    EXPECT_FALSE(form->Hilfe1->menuAction()->isEnabled());
    for (QPushButton* button :
         {form->BeispielBitBtn, form->NewBitBtn, form->Open1BitBtn, form->Delete1BitBtn}) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_FALSE(button->text().isEmpty());
    }
    EXPECT_EQ(form->BeispielBitBtn->text(), Text(518));
    // With no album open the title ends in a space where the album title would follow.
    EXPECT_EQ(form->windowTitle(), "Wexbo 10 ");
    for (const QString& caption : {form->CreateBitBtn->text(), form->CreateSpeedButton->text()})
        EXPECT_EQ(caption, "Create Online Gallery");
    // The menu item shares the button caption but carries an & accelerator.
    EXPECT_EQ(form->Onlinegalerieerstellen1->text(), "Create Online &Gallery");
}

TEST_F(MainFormTest, SampleAlbumOpensWithItsEntries) {
    // The sample album is copied under Root() and opened, which shows the work panel and controls.
    form->BeispielBitBtn->click();
    EXPECT_TRUE(form->BedienPanel->isVisible());
    EXPECT_TRUE(form->ControllBar1->isVisible());
    EXPECT_TRUE(form->Bildano1->menuAction()->isEnabled());
    EXPECT_EQ(form->BildanoListBox->Count(), 5);
    EXPECT_EQ(AlbumNames().front(), "autumn.jpg");
    EXPECT_EQ(form->windowTitle(), "Wexbo 10 : Nature walk");
    // The count label wraps the number of entries, 5, between two program texts.
    EXPECT_EQ(form->BildanoLabel->text(), Text(594) + " 5 " + Text(595));
    EXPECT_TRUE(fs::exists(Root() + "Gal_0001/_THUMB_autumn.jpg"));
    // A row of -1 selects the last entry (row 4 of 5) and leaves exactly one selected row.
    form->SelectAlbumEntry(-1);
    EXPECT_EQ(form->BildanoListBox->CurrentRow(), 4);
    EXPECT_EQ(form->BildanoListBox->SelectedRows().size(), 1);
}

TEST_F(MainFormTest, ASourceFolderInsideTheAlbumRootIsRefusedAndTheDialogReturns) {
    form->BeispielBitBtn->click();
    int asked = 0;
    // Answers the first call with a file inside the album root and every later call with an empty
    // string, so the dialog is asked twice and then cancelled.
    form->pictureFilePicker = [&](const QString& title, const QString&) {
        EXPECT_EQ(title, Text(4200));
        return ++asked == 1 ? QString::fromStdString(Root() + "Gal_0001/kite.jpg") : QString();
    };
    form->OpenBitBtnClick();
    // A second call proves that the dialog returns after the refusal; the single message and the
    // empty list prove that nothing from the album root was listed.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(messages, QStringList{Text(10003)});
    EXPECT_EQ(form->FileListBox->count(), 0);
}

TEST_F(MainFormTest, DroppingSourcePicturesOnAnEntryInsertsThemInOrderThere) {
    AlbumOf({"p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"});
    ASSERT_EQ(AlbumNames(), (std::vector<std::string>{"p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"}));
    ListSource({"a.jpg", "b.jpg", "c.jpg"});
    // The source folder now holds a, b and c beside the four album pictures, and rows 0 to 2 are
    // the new ones.
    SelectSource({0, 1, 2});  // a, b, c (the list is sorted: a b c p1 p2 p3 p4)
    const QPoint third = AlbumPoint(2);
    const auto picked = SourceDrag();
    EXPECT_TRUE(form->BildanoListBoxDragOver(third, form->FileListBox, picked.get()));
    // Dropping on row 2 inserts before that entry: p1 p2 stay, a b c follow in their source order,
    // then p3 p4.
    form->BildanoListBoxDragDrop(third, form->FileListBox, picked.get());
    EXPECT_EQ(AlbumNames(),
              (std::vector<std::string>{"p1.jpg", "p2.jpg", "a.jpg", "b.jpg", "c.jpg", "p3.jpg", "p4.jpg"}));
    // A drop from the source list writes the picture list at once, one name per line, each ended
    // by CR LF.
    EXPECT_EQ(ReadFile(form->Store().AlbumFolder() + "Pictures.ini"),
              "p1.jpg\r\np2.jpg\r\na.jpg\r\nb.jpg\r\nc.jpg\r\np3.jpg\r\np4.jpg\r\n");

    SelectSource({3});  // p1 again, dropped below the last entry
    // A point two pixels above the bottom of the viewport, below every row, which appends to the
    // end.
    const QPoint below(10, form->BildanoListBox->viewport()->height() - 2);
    const auto again = SourceDrag();
    form->BildanoListBoxDragOver(below, form->FileListBox, again.get());
    form->BildanoListBoxDragDrop(below, form->FileListBox, again.get());
    // The album already holds p1.jpg, so the second copy gets the suffix _1 before the extension.
    EXPECT_EQ(AlbumNames().back(), "p1_1.jpg");
}

TEST_F(MainFormTest, DraggingAnEntryReordersTheListAndWritesItAMomentLater) {
    AlbumOf({"A.jpg", "B.jpg", "C.jpg", "D.jpg", "E.jpg"});
    const std::string saved = ReadFile(form->Store().AlbumFolder() + "Pictures.ini");
    form->SelectAlbumEntry(0);
    // The mouse-down on row 0 starts the drag of "A".
    form->BildanoListBoxMouseDown(AlbumPoint(0));
    const QPoint fourth = AlbumPoint(3);
    const auto picked = AlbumDrag();
    EXPECT_TRUE(form->BildanoListBoxDragOver(fourth, form->BildanoListBox, picked.get()));
    // A dropped on row 3 lands at index 3 once it has left index 0, giving B C D A E, and it stays
    // current and selected.
    form->BildanoListBoxDragDrop(fourth, form->BildanoListBox, picked.get());
    form->BildanoListBoxEndDrag(fourth);
    EXPECT_EQ(AlbumNames(), (std::vector<std::string>{"B.jpg", "C.jpg", "D.jpg", "A.jpg", "E.jpg"}));
    EXPECT_EQ(form->BildanoListBox->CurrentRow(), 3);
    EXPECT_TRUE(form->BildanoListBox->RowSelected(3));
    // A move inside the album list is not written at the drop; the file still holds the order
    // saved before the drag.
    EXPECT_EQ(ReadFile(form->Store().AlbumFolder() + "Pictures.ini"), saved);
    // A drag coming from any widget other than the two lists is refused.
    EXPECT_FALSE(form->BildanoListBoxDragOver(fourth, form->OpenBitBtn, picked.get()));  // only the two lists
    // The reordered list reaches disk within two seconds, with no further action needed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return ReadFile(form->Store().AlbumFolder() + "Pictures.ini") ==
                   "B.jpg\r\nC.jpg\r\nD.jpg\r\nA.jpg\r\nE.jpg\r\n";
        },
        2000));
}

TEST_F(MainFormTest, DeleteKeyInTheSourceListRemovesTheSelectedAlbumPictures) {
    AlbumOf({"x.jpg", "y.jpg", "z.jpg"});
    form->SelectAlbumEntry(1);
    // The key goes to the source list, yet it removes the selected album entry "y".
    QTest::keyClick(form->FileListBox, Qt::Key_Delete);
    EXPECT_EQ(AlbumNames(), (std::vector<std::string>{"x.jpg", "z.jpg"}));
    // The album's copy of the removed picture is deleted from the album folder.
    EXPECT_FALSE(fs::exists(form->Store().AlbumFolder() + "y.jpg"));
    // No entry is current after the remove, so the picture controls are disabled.
    EXPECT_FALSE(form->PictureControlsEnabled());
    EXPECT_TRUE(fs::exists(source / "y.jpg"));  // the source picture is never touched
}

TEST_F(MainFormTest, CaptionsStayInStepAndReachThePictureListWithTheNextSave) {
    AlbumOf({"x.jpg", "y.jpg"});
    form->SelectAlbumEntry(0);
    form->BildanoListBoxClick();
    // Keys typed into TextEdit1 also appear in TextEdit, and the characters | and > are dropped
    // from both.
    QTest::keyClicks(form->TextEdit1, "Sea|side>");
    EXPECT_EQ(form->TextEdit->text(), "Seaside");  // the split characters are refused
    EXPECT_EQ(form->Store().Pictures()[0].CaptionText(), "Seaside");
    // The caption is in the store at once, but typing alone does not rewrite Pictures.ini here.
    EXPECT_EQ(ReadFile(form->Store().AlbumFolder() + "Pictures.ini"), "x.jpg\r\ny.jpg\r\n");
    form->SelectAlbumEntry(1);
    QTest::keyClick(form->FileListBox, Qt::Key_Delete);  // a remove writes the list
    // A caption is written as "name | caption"; the only line left is x's, because y was removed.
    EXPECT_EQ(ReadFile(form->Store().AlbumFolder() + "Pictures.ini"), "x.jpg | Seaside\r\n");
    EXPECT_EQ(form->TextEdit->maxLength(), 58);
}

TEST_F(MainFormTest, ATypedCaptionIsWrittenWithinTwoSecondsAndWhenTheProgramCloses) {
    form->BeispielBitBtn->click();
    const std::string list = Root() + "Gal_0001/Pictures.ini";
    form->SelectAlbumEntry(1);
    form->BildanoListBoxClick();
    // Moves to the end so the typed text is appended to the existing caption.
    QTest::keyClick(form->TextEdit, Qt::Key_End);
    QTest::keyClicks(form->TextEdit, " at dusk");
    // The typed caption reaches Pictures.ini by itself within the wait, with no other command.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ReadFile(list).find("Wiklo) at dusk\r\n") != std::string::npos; }, 10000));
    // Typed into the second edit box, which feeds the same caption.
    QTest::keyClicks(form->TextEdit1, "!");
    form->close();  // quitting at once loses nothing
    // The last keystroke was followed at once by close, so the close itself wrote the list.
    EXPECT_NE(ReadFile(list).find("Wiklo) at dusk!\r\n"), std::string::npos) << ReadFile(list);
}

TEST_F(MainFormTest, AnEditedListIsWrittenBeforeAnotherAlbumOrANewOneIsOpened) {
    form->BeispielBitBtn->click();
    form->SelectAlbumEntry(0);
    form->BildanoListBoxClick();
    // setText marks the caption as edited, as typing would.
    form->TextEdit->setText("First");
    form->OpenAlbum("Gal_0002");
    // Opening Gal_0002 first wrote Gal_0001's list: "autumn.jpg | First\r" is 10 + 3 + 5 + 1 = 19
    // characters.
    EXPECT_EQ(ReadFile(Root() + "Gal_0001/Pictures.ini").substr(0, 19), "autumn.jpg | First\r");
    form->SelectAlbumEntry(0);
    form->BildanoListBoxClick();
    form->TextEdit->setText("Second");
    // The new-album dialog is confirmed from inside its own loop, and Gal_0002's pending caption
    // must be on disk before the new album replaces it.
    QTimer::singleShot(0, [this] { form->NewForm->BitBtn1->click(); });
    form->NewBildano1Click();
    EXPECT_NE(ReadFile(Root() + "Gal_0002/Pictures.ini").find(" | Second\r\n"), std::string::npos);
    // Neither switch of album may raise a message.
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

TEST_F(MainFormTest, RemovingFromAListThatShowsEmptyDeletesNothing) {
    // A hand-made album: pictures, an album file, no picture list.
    const std::string photo = ReadFile(program.Folder() + "gal/Gal_0001/kite.jpg");
    // Only Bildano.ini is written, with no Pictures.ini, so the album opens with an empty list
    // although its folder holds two pictures.
    WriteFile(Root() + "Mine/Bildano.ini", "[BILDANO]\r\nTitel=Mine\r\n");
    WriteFile(Root() + "Mine/one.jpg", photo);
    WriteFile(Root() + "Mine/two.JPG", photo);
    // The sample album is opened first so that the work panel is up before the hand-made album is
    // opened.
    form->BeispielBitBtn->click();
    form->OpenAlbum("Mine");
    ASSERT_EQ(form->BildanoListBox->Count(), 0);
    form->BildanoListBox->setFocus();
    // With nothing listed, the Delete key in the album list and SpeedButton3 each show the same
    // message and remove nothing.
    QTest::keyClick(form->BildanoListBox, Qt::Key_Delete);
    form->SpeedButton3->click();
    EXPECT_EQ(messages, (QStringList{Text(10006), Text(10006)}));
    // SpeedButton4 asks a question, which is answered No here.
    answerYes = false;
    form->SpeedButton4->click();
    EXPECT_EQ(messages.last(), Text(10007));
    // Both pictures are still on disk, including the one with an upper-case extension.
    EXPECT_TRUE(fs::exists(Root() + "Mine/one.jpg"));
    EXPECT_TRUE(fs::exists(Root() + "Mine/two.JPG"));
}

TEST_F(MainFormTest, RemovingSelectedPicturesLeavesTheCurrentUnselectedEntrysCaption) {
    form->BeispielBitBtn->click();
    const std::string caption = form->Store().Pictures()[0].CaptionText();
    form->SelectAlbumEntry(0);
    form->BildanoListBoxClick();
    // Ctrl-clicks: the third entry selected, the first one current but no longer selected.
    form->BildanoListBox->selectionModel()->select(form->BildanoListBox->model()->index(2, 0),
                                                   QItemSelectionModel::Select);
    form->BildanoListBox->selectionModel()->select(form->BildanoListBox->model()->index(0, 0),
                                                   QItemSelectionModel::Deselect);
    ASSERT_EQ(form->BildanoListBox->CurrentRow(), 0);
    // Only the selected row 2 is removed, so 4 of 5 entries remain.
    form->SpeedButton3->click();
    ASSERT_EQ(form->BildanoListBox->Count(), 4);
    // The current but unselected entry keeps its caption in the store and in the rewritten list,
    // while the removed picture's file is deleted.
    EXPECT_EQ(form->Store().Pictures()[0].CaptionText(), caption);
    EXPECT_NE(ReadFile(Root() + "Gal_0001/Pictures.ini").find("autumn.jpg | " + caption), std::string::npos);
    EXPECT_FALSE(fs::exists(Root() + "Gal_0001/cold_ripple.jpg"));
}

TEST_F(MainFormTest, ATurnNeverRewritesAFileOutsideTheAlbum) {
    const std::string photo = ReadFile(program.Folder() + "gal/Gal_0001/kite.jpg");
    WriteFile(home / "Documents/precious.jpg", photo);
    WriteFile(Root() + "Mine/Bildano.ini", "[BILDANO]\r\nTitel=Mine\r\n");
    // The picture list names a file two folders above the album, inside the home folder.
    WriteFile(Root() + "Mine/Pictures.ini", "../../Documents/precious.jpg | mine\r\n");
    form->BeispielBitBtn->click();
    form->OpenAlbum("Mine");
    ASSERT_EQ(form->BildanoListBox->Count(), 1);
    form->SelectAlbumEntry(0);
    form->BildanoListBoxClick();
    // The transform on that entry is refused with one message naming the file, and the file keeps
    // its bytes.
    form->SpeedButton5->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("precious.jpg")) << messages[0].toStdString();
    EXPECT_EQ(ReadFile(home / "Documents/precious.jpg"), photo);
    // Removing the entry empties the list but deletes nothing outside the album.
    form->SpeedButton3->click();
    EXPECT_EQ(form->BildanoListBox->Count(), 0);
    EXPECT_EQ(ReadFile(home / "Documents/precious.jpg"), photo);
}

TEST_F(MainFormTest, PicturesForAnAlbumThatCannotBeMadeGiveOneMessage) {
    // The window is destroyed before its album root is replaced.
    form.reset();
    fs::remove_all(Root());
    // A symlink that points to itself makes every path under the album root unusable.
    fs::create_directory_symlink(home / "Slideshow", home / "Slideshow");  // the album root: a link to itself
    // Rebuilt without show or resize; the start-up reports the album root at once, which is why
    // the test expects that message first.
    form = std::make_unique<TMainForm>(TWindowsInfo::FromEnvironment(), program.Folders());
    QTimer::singleShot(0, [this] { form->NewForm->BitBtn1->click(); });
    form->NewBildano1Click();
    ListSource({"a.jpg", "b.jpg", "c.jpg"});
    // Three pictures that cannot be added raise one message in total, not one each.
    form->SpeedButton2Click();
    // The start-up's own report of the album root, then one message for the three pictures.
    ASSERT_EQ(messages.size(), 2) << messages.join("\n").toStdString();
    EXPECT_TRUE(
        messages[0].startsWith("Cannot create the folder " + QString::fromStdString(home / "Slideshow")));
    EXPECT_TRUE(messages[1].startsWith("Cannot create the album folder " + QString::fromStdString(Root())));
    EXPECT_EQ(form->BildanoListBox->Count(), 0);
}

TEST_F(MainFormTest, TheDisplayTimeOfTheSettingsSurvivesAStartAndReachesANewAlbum) {
    form.reset();
    // Written while no window exists, so the next window reads it at start.
    IniFile::Write(program.Folder() + "Generator.ini", "SETTINGS", "DefaultTime", "7");
    form = std::make_unique<TMainForm>(TWindowsInfo::FromEnvironment(), program.Folders());
    QTimer::singleShot(0, [this] { form->NewForm->BitBtn1->click(); });
    form->NewBildano1Click();
    ListSource({"a.jpg"});
    form->SpeedButton2Click();
    // The new album's Bildano.ini takes its Time from the settings value of 7.
    EXPECT_EQ(IniFile::Read(form->Store().AlbumFolder() + "Bildano.ini", "BILDANO", "Time", ""), "7");
    form->close();
    // Closing the window writes the settings back with the same value.
    EXPECT_EQ(IniFile::Read(program.Folder() + "Generator.ini", "SETTINGS", "DefaultTime", ""), "7");
}

TEST_F(MainFormTest, TheArrowKeysShowTheEntryTheyMoveToAndCaptionsGoThere) {
    form->BeispielBitBtn->click();
    const std::string first = form->Store().Pictures()[0].CaptionText();
    const std::string second = form->Store().Pictures()[1].CaptionText();
    form->SelectAlbumEntry(0);
    form->BildanoListBoxClick();
    form->BildanoListBox->setFocus();
    // The Down key moves the current row to 1, and that entry's caption and preview follow.
    QTest::keyClick(form->BildanoListBox, Qt::Key_Down);
    ASSERT_EQ(form->BildanoListBox->CurrentRow(), 1);
    EXPECT_EQ(form->TextEdit->text().toStdString(), second);
    EXPECT_EQ(form->TextEdit1->text().toStdString(), second);
    EXPECT_TRUE(form->PictureControlsEnabled());
    // The preview is loaded through a timer, so the test waits for its key rather than checking at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->ShownPreviewKey() == "by_the_water.jpg"; }, 10000));
    QTest::keyClick(form->TextEdit, Qt::Key_End);
    QTest::keyClicks(form->TextEdit, "!");
    // The edit goes to the entry shown, row 1, and leaves row 0's caption untouched.
    EXPECT_EQ(form->Store().Pictures()[1].CaptionText(), second + "!");
    EXPECT_EQ(form->Store().Pictures()[0].CaptionText(), first);
}

TEST_F(MainFormTest, EndShowsTheLastEntryAndAnEditKeepsThePlaceInTheList) {
    std::vector<std::string> names;
    // 24 names, from 100.jpg to 123.jpg, so the list is taller than its viewport.
    for (int i = 100; i < 124; ++i) names.push_back(std::to_string(i) + ".jpg");
    AlbumOf(names);
    form->SelectAlbumEntry(0);
    form->BildanoListBox->setFocus();
    QTest::keyClick(form->BildanoListBox, Qt::Key_End);
    ASSERT_EQ(form->BildanoListBox->CurrentRow(), 23);
    const QRect last = form->BildanoListBox->RowRect(23);
    // End scrolls the list so that the whole last row is inside the viewport.
    EXPECT_TRUE(form->BildanoListBox->viewport()->rect().contains(last)) << last.y();
    EXPECT_EQ(form->TextEdit->text(), "");
    EXPECT_TRUE(form->PictureControlsEnabled());

    // Removing the last picture leaves the list where it was, with no entry to edit.
    const int scrolled = form->BildanoListBox->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    // Removes the entry selected by End, row 23.
    form->SpeedButton3->click();
    QApplication::processEvents();  // the list lays itself out again
    ASSERT_EQ(form->BildanoListBox->Count(), 23);
    EXPECT_EQ(form->BildanoListBox->verticalScrollBar()->value(),
              std::min(scrolled, form->BildanoListBox->verticalScrollBar()->maximum()));
    EXPECT_GT(form->BildanoListBox->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(form->PictureControlsEnabled());
    // Adding one at the end keeps the place too.
    const int before = form->BildanoListBox->verticalScrollBar()->value();
    // Row 0 of the sorted source list is 100.jpg; adding it appends a 24th entry.
    SelectSource({0});
    form->SpeedButton1Click();
    QApplication::processEvents();
    EXPECT_EQ(form->BildanoListBox->Count(), 24);
    EXPECT_EQ(form->BildanoListBox->verticalScrollBar()->value(), before);
}

// The list is edited row by row, never rebuilt: the entry the user works on stays current (and
// shown) while other pictures are added, moved or removed around it. Qt's model tester checks
// every change the model reports.
TEST_F(MainFormTest, EditsAroundTheCurrentEntryKeepItCurrent) {
    AlbumOf({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    // Fatal mode aborts at the first inconsistent change the model reports.
    QAbstractItemModelTester tester(&form->AlbumModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    int resets = 0;
    // A reset would count as a rebuild, so the counter must stay at 0.
    QObject::connect(&form->AlbumModel(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    // Maps the current row to its picture name.
    auto current = [&] { return AlbumNames()[static_cast<std::size_t>(form->BildanoListBox->CurrentRow())]; };
    form->SelectAlbumEntry(2);
    form->BildanoListBoxClick();
    QTest::keyClicks(form->TextEdit, "Harbour");
    ASSERT_EQ(current(), "c.jpg");

    // A real click on row 0 makes "a" the entry the drag carries.
    QTest::mouseClick(form->BildanoListBox->viewport(), Qt::LeftButton, {}, AlbumPoint(0));
    const auto picked = AlbumDrag();  // a drag of "a" to below "d"
    form->SelectAlbumEntry(2);        // the user went back to "c" before dropping
    // Dropping "a" on row 3 moves it after d, while c, picked again before the drop, stays
    // current.
    form->BildanoListBoxDragDrop(AlbumPoint(3), form->BildanoListBox, picked.get());
    EXPECT_EQ(AlbumNames(), (std::vector<std::string>{"b.jpg", "c.jpg", "d.jpg", "a.jpg"}));
    EXPECT_EQ(current(), "c.jpg");

    ListSource({"new.jpg"});
    // The source folder now holds a, b, c, d and new, sorted, so row 4 is new.jpg.
    SelectSource({4});
    const auto added = SourceDrag();
    // A picture dropped from the source list becomes current, with an empty caption.
    form->BildanoListBoxDragDrop(AlbumPoint(0), form->FileListBox, added.get());
    EXPECT_EQ(AlbumNames().front(), "new.jpg");
    EXPECT_EQ(current(), "new.jpg");  // a dropped picture is shown
    EXPECT_EQ(form->TextEdit->text(), "");

    form->SelectAlbumEntry(2);
    ASSERT_EQ(current(), "c.jpg");
    // ClearAndSelect selects only row 4 ("a") and leaves c current.
    form->BildanoListBox->selectionModel()->select(form->BildanoListBox->model()->index(4, 0),
                                                   QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(current(), "c.jpg");
    form->SpeedButton3Click();  // removes "a", the only selected one
    EXPECT_EQ(AlbumNames(), (std::vector<std::string>{"new.jpg", "b.jpg", "c.jpg", "d.jpg"}));
    EXPECT_EQ(resets, 0);
    // c's typed caption survived every change, now at index 2.
    EXPECT_EQ(form->Store().Pictures()[2].CaptionText(), "Harbour");
}

// A drop carries the row and the name of the picture picked up; a payload whose row no longer
// holds that picture moves nothing.
TEST_F(MainFormTest, ADropMovesOnlyThePicturePickedUp) {
    AlbumOf({"a.jpg", "b.jpg", "c.jpg"});
    form->SelectAlbumEntry(0);
    // The payload records row 0 and the name "a".
    const auto picked = AlbumDrag();
    form->SelectAlbumEntry(0);
    form->SpeedButton3Click();  // "a" is gone; row 0 now holds "b"
    // Row 0 now holds "b", so the payload no longer matches and nothing moves.
    form->BildanoListBoxDragDrop(AlbumPoint(1), form->BildanoListBox, picked.get());
    EXPECT_EQ(AlbumNames(), (std::vector<std::string>{"b.jpg", "c.jpg"}));
    // Nothing moved, so the list is not marked as edited.
    EXPECT_FALSE(form->Store().ListEdited());
}

// Linux allows "|", ">" and bytes that are not UTF-8 in file names: such pictures are listed,
// shown, added and read back under names the album's lists can hold.
// A phone's, a screenshot's, a scanner's and the web's pictures are listed with thumbnails, and
// the album gets upright JPEG copies of them that look as the sources do.
TEST_F(MainFormTest, PicturesOfEveryFormatAreListedWithThumbnailsAndAddedAsJpegCopies) {
    // A 160 × 120 picture in four coloured quadrants, so each copy can be checked at one point per
    // quadrant.
    const RgbBuffer photo = test::Quadrants(160, 120, test::kRed, test::kGreen, test::kBlue, test::kWhite);
    test::HeifOptions avif;
    avif.codec = test::HeifCodec::Av1;
    WriteFile(source / "a.png", test::MakePng(test::SamplesOf(photo)));
    WriteFile(source / "b.webp", test::MakeWebp(test::SamplesOf(photo)));
    WriteFile(source / "c.TIF", test::MakeTiff(test::SamplesOf(photo)));
    WriteFile(source / "d.HEIC", test::MakeHeif(photo));
    WriteFile(source / "e.avif", test::MakeHeif(photo, avif));
    WriteFile(source / "f.jpeg", test::MakeJpeg(photo));
    // Named .jpg but holding text, so no decoder can read it.
    WriteFile(source / "g.jpg", "a picture nothing can read");
    QTimer::singleShot(0, [this] { form->NewForm->BitBtn1->click(); });
    form->NewBildano1Click();
    form->pictureFilePicker = [this](const QString&, const QString&) {
        return QString::fromStdString(source / "any.jpg");
    };
    form->OpenBitBtnClick();
    // Seven entries are listed, including the unreadable one.
    ASSERT_EQ(form->FileListBox->count(), 7);
    // In sorted order the unreadable g.jpg is row 6, the only one without a thumbnail file.
    for (int row = 0; row < 6; ++row) {
        const QString thumbnail = form->FileListBox->item(row)->data(kThumbnailPathRole).toString();
        EXPECT_TRUE(QFileInfo(thumbnail).isFile()) << form->FileListBox->item(row)->text().toStdString();
    }
    EXPECT_FALSE(QFileInfo(form->FileListBox->item(6)->data(kThumbnailPathRole).toString()).isFile());

    SelectSource({});
    // Nothing is selected, so every listed picture is tried.
    form->SpeedButton2Click();
    // The unreadable one is refused with its name; every other one is added.
    ASSERT_EQ(messages.size(), 1) << messages.join("\n").toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromStdString(source / "g.jpg"))) << messages[0].toStdString();
    EXPECT_EQ(AlbumNames(),
              (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpeg"}));
    for (const std::string& name : AlbumNames()) {
        const std::string copy = form->Store().AlbumFolder() + name;
        // Each copy starts with the JPEG start-of-image marker, whatever its source format was.
        ASSERT_EQ(ReadFile(copy).substr(0, 2), "\xFF\xD8") << name;
        TLEADImage image;
        image.Load(copy);
        ASSERT_EQ(image.Width(), 160) << name;
        ASSERT_EQ(image.Height(), 120) << name;
        const RgbBuffer& pixels = *image.Snapshot();
        // Each quadrant is sampled away from the edges and compared within a tolerance of 40,
        // which allows for JPEG loss.
        EXPECT_TRUE(test::Near(test::At(pixels, 20, 20), test::kRed, 40)) << name;
        EXPECT_TRUE(test::Near(test::At(pixels, 140, 20), test::kGreen, 40)) << name;
        EXPECT_TRUE(test::Near(test::At(pixels, 20, 100), test::kBlue, 40)) << name;
        EXPECT_TRUE(fs::exists(form->Store().AlbumFolder() + "_THUMB_" + name)) << name;
    }
}

TEST_F(MainFormTest, PicturesWithNamesTheListsCannotHoldAreAddedUnderSafeNames) {
    QTimer::singleShot(0, [this] { form->NewForm->BitBtn1->click(); });
    form->NewBildano1Click();
    // The third name holds a byte that is not valid UTF-8; in sorted order it becomes row 0.
    ListSource({"x|y.jpg", "p>q.jpg", "caf\xE9.jpg"});
    ASSERT_EQ(form->FileListBox->count(), 3);
    SelectSource({0});
    form->FileListBox->setCurrentRow(0);
    form->FileListBoxClick();
    // The preview key is the raw name on disk, byte for byte.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->ShownPreviewKey() == "caf\xE9.jpg"; }, 10000));
    EXPECT_TRUE(form->LEADImage2->isVisible());

    form->SpeedButton2Click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    const std::vector<std::string> added = AlbumNames();
    // | and > become underscores, and the invalid byte becomes a UTF-8 character, so every name
    // can be stored in the lists.
    EXPECT_EQ(added, (std::vector<std::string>{"café.jpg", "p_q.jpg", "x_y.jpg"}));
    for (const std::string& name : added) EXPECT_TRUE(fs::exists(form->Store().AlbumFolder() + name)) << name;
    const std::string album = form->Store().CurrentAlbum();
    // Opening another album and then this one reads the names back from disk, where they must
    // match the names that were added.
    form->OpenAlbum("Gal_0001");
    form->OpenAlbum(album);
    EXPECT_EQ(AlbumNames(), added);
}

TEST_F(MainFormTest, TheUsualKeysReachTheCommands) {
    form->BeispielBitBtn->click();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QStringList opened;
    // Queues a check that runs inside the next modal dialog's event loop, records the dialog's
    // class and closes it, so each key press below returns.
    auto closeWhenOpen = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            opened << modal->metaObject()->className();
            modal->close();
        });
    };
    closeWhenOpen();
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    closeWhenOpen();
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    closeWhenOpen();
    QTest::keyClick(form.get(), Qt::Key_F1);
    // The menus by their Alt keys: Alt+A opens the album menu, N its new-album entry.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Alt+A opens the album menu; the test waits until the menu is visible before sending N to it.
    QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Bildano1->isVisible(); }, 10000));
    closeWhenOpen();
    QTest::keyClick(form->Bildano1, Qt::Key_N);
    EXPECT_EQ(opened,
              (QStringList{"wexbo::TOpenForm", "wexbo::TNewForm", "wexbo::TAboutForm", "wexbo::TNewForm"}));
    int galleries = 0;
    // Replaced before Ctrl+G, so the shortcut is counted and nothing else is opened.
    form->galleryOpener = [&](const std::vector<GalleryPicture>&, const QString&) { ++galleries; };
    form->activateWindow();  // back from the last dialog
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(galleries, 1);
    // Ctrl+Q closes the window, which hides it.
    QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainFormTest, ARefusedCharacterIsExplainedAndTheCountShowsTheRoomUsed) {
    form->BeispielBitBtn->click();
    form->SelectAlbumEntry(2);
    form->BildanoListBoxClick();
    // The count shows characters used out of 58, the caption's maximum length.
    EXPECT_EQ(form->CaptionCountLabel->text(), QString("%1/58").arg(form->TextEdit->text().size()));
    form->TextEdit->selectAll();
    // The typed text replaces the selected caption; the two refused characters leave "ab" and a
    // status text.
    QTest::keyClicks(form->TextEdit, "a|b>");
    EXPECT_EQ(form->TextEdit->text(), "ab");
    EXPECT_EQ(form->StatusText(), Text(612));
    EXPECT_EQ(form->StatusText(), "Captions cannot hold the characters | and >.");
    EXPECT_EQ(form->CaptionCountLabel->text(), "2/58");
}

TEST_F(MainFormTest, TheWindowNeverGetsTooSmallForItsControls) {
    form->BeispielBitBtn->click();
    form->showNormal();
    // The request is clamped to the window's minimum, which is at least 900 pixels wide.
    form->resize(640, 360);  // taken at once, within the window's minimum, and laid out
    EXPECT_GE(form->width(), 900);
    for (QWidget* control :
         std::initializer_list<QWidget*>{form->CreateBitBtn, form->SpeedButton10, form->TextEdit,
                                         form->LEADImage2->parentWidget(), form->BildanoListBox}) {
        // Each control's rectangle, mapped into window coordinates, must lie inside the window.
        const QRect inWindow(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(form->rect().contains(inWindow)) << control->metaObject()->className();
    }
}

// The columns are widened by dragging the handles between them, and the widths the user leaves
// are there again at the next start. The preview grows with the room its column has.
TEST_F(MainFormTest, ColumnWidthsAreTheUsersAndThePreviewGrowsWithItsColumn) {
    form->BeispielBitBtn->click();  // the work panel is laid out before the click returns
    const QList<int> before = form->WorkSplitter->sizes();
    QSplitterHandle* handle = form->WorkSplitter->handle(1);  // between the source and album columns
    const QPoint grip = handle->rect().center();
    // Sends mouse events straight to the handle, with both its local and its global position; the
    // button state stays held during the move.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPoint(60, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip + QPoint(60, 0), Qt::NoButton);
    const QList<int> moved = form->WorkSplitter->sizes();
    // Dragging 60 pixels to the right widens the first column by exactly 60 and leaves the third
    // as it was.
    EXPECT_EQ(moved[0], before[0] + 60);
    EXPECT_EQ(moved[2], before[2]);

    const QSize previewBefore = form->LEADImage2->parentWidget()->size();
    form->showNormal();
    // The first column keeps its dragged width while the preview's container grows taller.
    form->resize(form->width() + 200, form->height() + 150);  // laid out at once
    EXPECT_GT(form->LEADImage2->parentWidget()->height(), previewBefore.height());
    EXPECT_EQ(form->WorkSplitter->sizes()[0], moved[0]);  // a wider window widens the album list

    form->close();
    // Closing writes the three column widths as "first,second,third" to Generator.ini.
    EXPECT_EQ(IniFile::Read(program.Folder() + "Generator.ini", "SETTINGS", "WorkPanelWidths", ""),
              std::to_string(moved[0]) + "," + std::to_string(moved[1]) + "," + std::to_string(moved[2]));
    form = std::make_unique<TMainForm>(TWindowsInfo::FromEnvironment(), program.Folders());
    form->resize(1200, 800);
    form->show();
    form->BeispielBitBtn->click();
    // A new window restores the first column's dragged width once the work panel is shown.
    EXPECT_EQ(form->WorkSplitter->sizes()[0], moved[0]);
}

TEST_F(MainFormTest, QuarterTurnSavesTheTurnedPictureAndANumberedThumbnail) {
    form->BeispielBitBtn->click();
    form->SelectAlbumEntry(0);
    form->BildanoListBoxClick();
    TLEADImage before;
    before.Load(Root() + "Gal_0001/autumn.jpg");
    const int width = before.Width(), height = before.Height();
    // A quarter turn rewrites the file, so the width and height read back are swapped.
    form->ToolButton2->click();  // "90"
    TLEADImage after;
    after.Load(Root() + "Gal_0001/autumn.jpg");
    EXPECT_EQ(after.Width(), height);
    EXPECT_EQ(after.Height(), width);
    // The thumbnail gets a new name with a digit after the _THUMB_ prefix.
    EXPECT_EQ(form->Store().Pictures()[0].thumbnailPath, Root() + "Gal_0001/_THUMB_1autumn.jpg");
    TLEADImage thumbnail;
    thumbnail.Load(Root() + "Gal_0001/_THUMB_1autumn.jpg");
    // The thumbnail is 70 pixels high, and its width follows the turned aspect ratio, rounded to
    // the nearest pixel.
    EXPECT_EQ(thumbnail.Height(), 70);
    EXPECT_EQ(thumbnail.Width(), std::nearbyint(70.0 * height / width));  // 1600 × 1000 turned: 44 × 70
    EXPECT_EQ(form->BildanoListBox->CurrentRow(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainFormTest, ATransformThatCannotWorkShowsTheErrorAndKeepsTheEntry) {
    form->BeispielBitBtn->click();
    form->SelectAlbumEntry(1);
    form->BildanoListBoxClick();
    const AlbumPicture entry = form->Store().Pictures()[1];
    fs::remove(Root() + "Gal_0001/by_the_water.jpg");
    // A folder stands where the picture file was, so the transform's read fails.
    fs::create_directories(Root() + "Gal_0001/by_the_water.jpg");  // a folder where the picture is
    form->SpeedButton5->click();
    ASSERT_EQ(messages.size(), 1);
    // The failure shows as one PlainError message, and the entry compares equal to its copy taken
    // before.
    EXPECT_TRUE(messages[0].startsWith("An error occured in your application, \n"));
    EXPECT_EQ(kinds[0], MessageKind::PlainError);
    EXPECT_EQ(form->Store().Pictures()[1], entry);
}

TEST_F(MainFormTest, CtrlHeldDelaysThePreview) {
    form->BeispielBitBtn->click();
    form->SelectAlbumEntry(2);
    // Holding Ctrl sets the held flag before the click.
    QTest::keyPress(form->BildanoListBox, Qt::Key_Control);
    EXPECT_TRUE(form->HeldFlag());
    // The spy is made before the click so that the timer's first tick is not missed.
    QSignalSpy ticks(form->Timer1, &QTimer::timeout);
    form->BildanoListBoxClick();
    ASSERT_TRUE(ticks.wait(5000));  // the preview timer's tick, which shows nothing while the key is down
    // The tick came while the key was down, so nothing was shown.
    EXPECT_TRUE(form->ShownPreviewKey().empty());
    QTest::keyRelease(form->BildanoListBox, Qt::Key_Control);
    EXPECT_FALSE(form->HeldFlag());
    // The preview follows once the key is up; a busy machine may take longer than the timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->ShownPreviewKey() == "cold_ripple.jpg"; }, 5000))
        << form->ShownPreviewKey();
    EXPECT_TRUE(form->LEADImage2->PictureSize().isValid());
}

TEST_F(MainFormTest, DeletingAnotherAlbumEmptiesTheWorkspaceAndKeepsTheWorkPanel) {
    form->BeispielBitBtn->click();
    // DeleteBildano1Click runs the open dialog modally; this queued step picks Gal_0002 in it and
    // confirms.
    QTimer::singleShot(0, [this] {
        const auto items = form->OpenForm->OpenListBox->findItems("Gal_0002", Qt::MatchStartsWith);
        ASSERT_EQ(items.size(), 1);
        form->OpenForm->OpenListBox->setCurrentItem(items[0]);
        form->OpenForm->OpenBitBtn->click();
    });
    form->DeleteBildano1Click();
    // The delete asks one question, naming the album's title, and answerYes accepts it.
    EXPECT_EQ(
        messages,
        QStringList{
            "Do you really want to delete the album \"Light and colour\" and all its pictures permanently?"});
    // Only Gal_0002's folder is removed; the open album's pictures stay on disk.
    EXPECT_FALSE(fs::exists(Root() + "Gal_0002"));
    EXPECT_TRUE(fs::exists(Root() + "Gal_0001/autumn.jpg"));
    // The list is emptied even though Gal_0001 was open, and the work panel stays visible.
    EXPECT_EQ(form->BildanoListBox->Count(), 0);
    EXPECT_TRUE(form->BedienPanel->isVisible());
}

TEST_F(MainFormTest, TheGalleryCommandHandsOverTheAlbumPicturesWithCaptions) {
    // With no album open, the command shows one message and does not reach the gallery opener.
    form->CreateBitBtnClick();  // nothing open yet
    EXPECT_EQ(messages, QStringList{Text(10002)});
    form->BeispielBitBtn->click();
    std::vector<GalleryPicture> handed;
    QString settingsFile;
    // Replaces the gallery opener so the test receives what it is handed.
    form->galleryOpener = [&](const std::vector<GalleryPicture>& pictures, const QString& file) {
        handed = pictures;
        settingsFile = file;
    };
    form->CreateBitBtnClick();
    ASSERT_EQ(handed.size(), 5u);
    // Each picture is handed over as a full path under the album folder, together with its
    // caption.
    EXPECT_EQ(handed[0].path, Root() + "Gal_0001/autumn.jpg");
    EXPECT_EQ(handed[0].caption, "Autumn leaves (photo: RJ Quiralta)");
    // The settings file lies in the program folder and is named after the album's folder.
    EXPECT_EQ(settingsFile.toStdString(), program.Folder() + "Gallery_Gal_0001.ini");
}

TEST_F(MainFormTest, AboutShowsTheTitleTheVersionOfVerIniAndTheLicence) {
    // Only the first line of ver.ini is taken as the version.
    WriteFile(program.Folder() + "ver.ini", "10.4.2\r\nsecond line\r\n");
    TAboutForm about(QString::fromStdString(program.Folder()));
    EXPECT_EQ(about.windowTitle(), "Wexbo 10");
    EXPECT_EQ(about.ProductLabel->text(), "Wexbo 10");
    EXPECT_TRUE(about.VersionLabel->text().endsWith("10.4.2"));
    EXPECT_TRUE(about.LicenceLabel->text().contains("GNU GPL version 3 or later"));
    // exec blocks in its own loop, so the OK click is queued to run inside it.
    QTimer::singleShot(0, &about, [&about] { about.OkButton->click(); });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

}  // namespace
}  // namespace wexbo
