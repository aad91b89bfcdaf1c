/*
 * Tests TLanguageForm, the language picker, against a temporary program folder. Each test starts
 * from a Generator.ini holding Language and Drive, and collects message-box texts in a list
 * instead of showing boxes. On a first start the form refuses to close until a flag is chosen by
 * mouse or keyboard. A choice writes the language code into Generator.ini and into a new
 * LanguageIsSet.ini. When LanguageIsSet.ini already exists, the form ends at once and writes
 * nothing.
 */
#include "app/language_form.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "temp_dir.h"
#include "util/ini_file.h"
#include "util/message_box.h"

namespace wexbo {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class LanguageFormTest : public testing::Test {
protected:
    LanguageFormTest() {
        // The Drive key is there so the first test can check that choosing a language rewrites
        // only Language and keeps the other keys.
        WriteFile(dir / "Generator.ini", "[SETTINGS]\r\nLanguage=ENGLISH\r\nDrive=C\r\n");
        SetMessageHandler([this](MessageKind, const QString& text) {
            messages << text;
            return true;
        });
    }
    // Set back to an empty handler so that later code does not append to the list of a fixture
    // that has been destroyed.
    ~LanguageFormTest() override { SetMessageHandler({}); }
    TempDir dir;
    QStringList messages;
};

TEST_F(LanguageFormTest, FirstStartRefusesToCloseUntilAFlagIsClicked) {
    TLanguageForm form(QString::fromStdString(dir.Path()));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The form stays open and the refusal comes as a message, not as an error.
    form.close();  // the close query runs within close()
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(messages, QStringList{"Please select your language!"});
    // Escape is refused the same way, which adds a second copy of the message.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(messages.size(), 2);

    // The French flag is stored under the code "FRANCE", and both files end with CRLF as the
    // fixture's ini does.
    QTest::mouseClick(form.FRANCEImage, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Chosen(), Language::French);
    EXPECT_EQ(IniFile::Read(dir / "Generator.ini", "SETTINGS", "Language", ""), "FRANCE");
    EXPECT_EQ(IniFile::Read(dir / "Generator.ini", "SETTINGS", "Drive", ""), "C");
    EXPECT_EQ(ReadFile(dir / "LanguageIsSet.ini"), "FRANCE\r\n");
}

TEST_F(LanguageFormTest, AFlagCanBeChosenWithTheKeyboard) {
    TLanguageForm form(QString::fromStdString(dir.Path()));
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Focus starts on the German flag. Right then Tab reaches France, Left from France reaches
    // English, and Return chooses the focused flag.
    EXPECT_EQ(form.focusWidget(), form.GERMANImage);
    QTest::keyClick(form.focusWidget(), Qt::Key_Right);
    QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(form.focusWidget(), form.FRANCEImage);
    QTest::keyClick(form.focusWidget(), Qt::Key_Left);
    EXPECT_EQ(form.focusWidget(), form.ENGLISHImage);
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Chosen(), Language::English);
    EXPECT_EQ(ReadFile(dir / "LanguageIsSet.ini"), "ENGLISH\r\n");
}

TEST_F(LanguageFormTest, FlagsStandWhereTheDesignPutsThem) {
    TLanguageForm form(QString::fromStdString(dir.Path()));
    EXPECT_EQ(form.size(), QSize(449, 277));
    EXPECT_EQ(form.windowTitle(), "Language");
    EXPECT_EQ(form.GERMANImage->geometry(), QRect(56, 152, 45, 30));
    EXPECT_EQ(form.SPAINImage->geometry(), QRect(344, 152, 45, 30));
    EXPECT_EQ(form.ITALIANImage->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(LanguageFormTest, SecondStartClosesItselfAndWritesNothing) {
    WriteFile(dir / "LanguageIsSet.ini", "FRANCE\r\n");
    // Generator.ini now says SPAIN while LanguageIsSet.ini says FRANCE, and both must come out
    // byte for byte unchanged.
    WriteFile(dir / "Generator.ini", "[SETTINGS]\r\nLanguage=SPAIN\r\n");  // edited meanwhile
    {
        TLanguageForm form(QString::fromStdString(dir.Path()));
        EXPECT_EQ(form.Execute(), QDialog::Accepted);  // returns at once, nothing shown
        EXPECT_TRUE(form.AlreadyChosen());
        EXPECT_FALSE(form.isVisible());
    }
    {
        // Shown all the same, it closes itself within a timer tick and its modal loop ends.
        TLanguageForm form(QString::fromStdString(dir.Path()));
        bool guardNeeded = false;
        // This timer is parented to the form and fires only if the form's own self-close did not
        // end exec() within 2 s, so guardNeeded staying false shows that the form closed itself.
        QTimer::singleShot(2000, &form, [&] {  // a guard that must never be needed
            guardNeeded = true;
            form.FlagClick(Language::German);
        });
        form.exec();
        EXPECT_FALSE(guardNeeded);
        EXPECT_TRUE(form.AlreadyChosen());
    }
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(ReadFile(dir / "Generator.ini"), "[SETTINGS]\r\nLanguage=SPAIN\r\n");
    EXPECT_EQ(ReadFile(dir / "LanguageIsSet.ini"), "FRANCE\r\n");
}

}  // namespace
}  // namespace wexbo
