/*
 * Tests TWebbroserForm, the gallery preview window. A parameterised suite feeds addresses straight
 * to the navigation notice and checks the slideshow info panel and the document flag. PreviewTest
 * writes a small gallery into a temporary folder and replaces the URL opener with a recorder. It
 * then drives real web-engine loads by clicking links through JavaScript. Its load tracking clears
 * the last URL when a load starts and sets it when the load finishes, so waits match only
 * completed loads of the page asked for.
 */
#include "publish/webbroser_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "fake_opener.h"
#include "temp_dir.h"
#include "util/message_box.h"
#include "util/shell_open.h"

namespace wexbo {
namespace {

using test::TempDir;
using test::WriteFile;

// One row gives the address handed to the navigation notice, whether the info panel must then be
// visible, and whether the document flag must be set.
struct AddressCase {
    const char* address;
    bool infoShown;
    bool documentShown;
};

// Lets gtest name a failing case by its address instead of dumping the struct's bytes.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.address; }

class NavigationNoticeTest : public testing::TestWithParam<AddressCase> {};

TEST_P(NavigationNoticeTest, InfoPanelAndDocumentFlagFollowTheAddress) {
    TWebbroserForm form;
    form.WebBrowserNavigateComplete2(GetParam().address);
    EXPECT_EQ(form.CurrentPage(), GetParam().address);
    EXPECT_EQ(!form.SlidshowInfoPanel->isHidden(), GetParam().infoShown);
    EXPECT_EQ(form.DocumentShown(), GetParam().documentShown);
}

// "slideshow.html" is matched case-sensitively, so the upper-case copy shows no panel, and a query
// string does not stop the match. The pdf, doc and docx endings set the document flag in any case,
// while "pdfs" as a folder name sets nothing.
INSTANTIATE_TEST_SUITE_P(Preview, NavigationNoticeTest,
                         testing::Values(AddressCase{"file:///tmp/out/gallery.html", false, false},
                                         AddressCase{"file:///tmp/out/slideshow.html", true, false},
                                         AddressCase{"file:///tmp/out/SLIDESHOW.HTML", false, false},
                                         AddressCase{"https://example.org/slideshow.html?x=1", true, false},
                                         AddressCase{"file:///tmp/out/manual.pdf", false, true},
                                         AddressCase{"file:///tmp/out/Letter.Doc", false, true},
                                         AddressCase{"file:///tmp/out/letter.docx", false, true},
                                         AddressCase{"file:///tmp/pdfs/page.html", false, false}));

// A small generated gallery: overview, slideshow and a page whose address reads as a document.
class PreviewTest : public testing::Test {
protected:
    PreviewTest() {
        WriteFile(dir / "out/gallery.html",
                  "<html><body><a id='s' href='slideshow.html'>Slideshow</a>"
                  "<a id='d' href='report.pdf.html'>Report</a></body></html>");
        WriteFile(dir / "out/slideshow.html", "<html><body>slides</body></html>");
        WriteFile(dir / "out/report.pdf.html", "<html><body>document</body></html>");
        // Each address the form would hand to the desktop is recorded here, and true reports it as
        // opened.
        SetUrlOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
        form.SetWindowTitle("Wexbo 10 - Summer");
        form.SetStartPage(QString::fromStdString(dir / "out/gallery.html"));
        form.SetInfoText("Info: Slide show only works in \"Standard Browser\" or online!");
    }
    ~PreviewTest() override { SetUrlOpener({}); }

    // Both conditions are needed. The view must have finished loading that file, and the form must
    // have taken note of it as its current page.
    bool WaitForPage(const QString& name) {
        return QTest::qWaitFor(
            [&] { return lastLoaded.fileName() == name && form.CurrentPage().endsWith(name); }, 10000);
    }
    // Whether the page runs a script and answers, within a deadline.
    bool PageAnswers() {
        // Held in a shared_ptr because the callback can still run after a timed-out wait has
        // returned and the local is gone.
        auto answered = std::make_shared<bool>(false);
        form.WebBrowser->page()->runJavaScript("1", [answered](const QVariant&) { *answered = true; });
        return QTest::qWaitFor([&] { return *answered; }, 10000);
    }
    void Follow(const char* linkId) {
        // Clicking through the page makes the navigation go the way a user's click would, so it
        // reaches the form's navigation notice.
        form.WebBrowser->page()->runJavaScript(QString("document.getElementById('%1').click()").arg(linkId));
    }
    void SetUpLoadTracking() {
        // Cleared on start so that a wait cannot be satisfied by the page that was loaded before.
        QObject::connect(form.WebBrowser, &QWebEngineView::loadStarted, [this] { lastLoaded.clear(); });
        QObject::connect(form.WebBrowser, &QWebEngineView::loadFinished,
                         [this] { lastLoaded = form.WebBrowser->url(); });
    }

    TempDir dir;
    TWebbroserForm form;
    QList<QUrl> opened;
    QUrl lastLoaded;  // the page whose load finished last
};

TEST_F(PreviewTest, SlideshowNoticeFollowsTheGalleryPagesAndF9OpensTheCurrentOne) {
    SetUpLoadTracking();
    form.show();
    EXPECT_EQ(form.windowTitle(), "Wexbo 10 - Summer");
    ASSERT_TRUE(WaitForPage("gallery.html"));
    EXPECT_TRUE(form.SlidshowInfoPanel->isHidden());
    // The back button is disabled on the first page, since there is nothing to go back to.
    EXPECT_FALSE(form.SpeedButton1->isEnabled());

    Follow("s");
    ASSERT_TRUE(WaitForPage("slideshow.html"));
    EXPECT_TRUE(form.SlidshowInfoPanel->isVisible());
    EXPECT_TRUE(form.SpeedButton1->isEnabled());
    EXPECT_FALSE(form.SpeedButton2->isEnabled());
    EXPECT_EQ(form.SlidshowInfoPanel->text(),
              "Info: Slide show only works in \"Standard Browser\" or online!");

    // Keys go to the view's focus proxy, the widget that actually receives them. F9 hands the
    // current page's local file to the opener.
    QTest::keyClick(form.WebBrowser->focusProxy(), Qt::Key_F9);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), QString::fromStdString(dir / "out/slideshow.html"));

    form.SpeedButton1->click();  // back
    ASSERT_TRUE(WaitForPage("gallery.html"));
    EXPECT_TRUE(form.SlidshowInfoPanel->isHidden());
    form.SpeedButton2->click();  // forward
    ASSERT_TRUE(WaitForPage("slideshow.html"));
    EXPECT_TRUE(form.SlidshowInfoPanel->isVisible());
    form.SpeedButton2->click();  // nothing further: ignored
    // A load the click had started would have begun by the time the page answers a script.
    ASSERT_TRUE(PageAnswers());
    EXPECT_EQ(lastLoaded.fileName(), "slideshow.html");  // no load begun since
    EXPECT_EQ(form.WebBrowser->url().fileName(), "slideshow.html");

    QTest::keyClick(form.WebBrowser->focusProxy(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(PreviewTest, F9WithoutAProgramForThePageSaysSo) {
    SetUrlOpener({});
    // With the recorder removed, the desktop opener is run as a program. FakeOpener makes it exit
    // with status 3, so opening fails and the form shows its message.
    const test::FakeOpener opener(3);
    QStringList messages;
    SetMessageHandler([&](MessageKind, const QString& text) {
        messages << text;
        return true;
    });
    SetUpLoadTracking();
    form.show();
    ASSERT_TRUE(WaitForPage("gallery.html"));
    QTest::keyClick(form.WebBrowser->focusProxy(), Qt::Key_F9);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 10000));
    SetMessageHandler({});
    EXPECT_EQ(messages,
              QStringList{"Unable to start. Make sure you have it properly set-up on your system."});
    // Shows that the opener was asked for the gallery page that was current when F9 was pressed.
    EXPECT_NE(opener.Asked().find(dir / "out/gallery.html"), std::string::npos) << opener.Asked();
    form.close();
}

TEST_F(PreviewTest, ClosingOnADocumentStepsBackAndTheNextShowingStartsAfresh) {
    SetUpLoadTracking();
    form.show();
    ASSERT_TRUE(WaitForPage("gallery.html"));
    Follow("d");
    ASSERT_TRUE(WaitForPage("report.pdf.html"));
    EXPECT_TRUE(form.DocumentShown());

    // Closing while a document is shown hides the window and steps the view back to the gallery.
    form.SpeedButton4->click();
    EXPECT_FALSE(form.isVisible());
    ASSERT_TRUE(WaitForPage("gallery.html"));

    // A second showing: no flag, no history of the first.
    form.show();
    // The new showing clears the document flag and starts without the first showing's history.
    EXPECT_FALSE(form.DocumentShown());
    ASSERT_TRUE(WaitForPage("gallery.html"));
    EXPECT_FALSE(form.WebBrowser->history()->canGoBack());
    form.close();
}

}  // namespace
}  // namespace wexbo
