/*
 * Checks the console presenter on real descriptors: a pipe stands for output going to a file or
 * another program, and a pseudo-terminal stands for a screen. Ends owns both ends, and Drain reads
 * back whatever the presenter has written so far without blocking. Each test puts the presenter on
 * the writer end, drives a TZarzadcaPostep with the fake clock and inspects the drained text. The
 * tests cover the text of one row, sparse plain lines on a pipe, in-place redraws on a terminal
 * and the stop question raised by Enter.
 */
#include "ui/progress/PostepConsole.h"

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/progress/PostepFixture.h"
#include "ui/progress/Postep.h"

namespace kv {
namespace {

using namespace std::chrono_literals;

// Both ends of a pipe or of a pseudo-terminal, closed with the object.
class Ends {
public:
    // EXPECT_EQ is used rather than ASSERT_EQ because ASSERT_* returns from the function and only
    // fits one returning void. O_CLOEXEC keeps the descriptors out of any child process.
    static Ends Pipe() {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        return Ends(fds[0], fds[1]);
    }
    // reader: the master side (what a terminal would show); writer: the program's side.
    static Ends Terminal() {
        int master = -1;
        int slave = -1;
        EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        // The mode is read from the slave and written back with only the output-processing bit
        // changed, taking effect at once before the presenter writes anything.
        termios mode{};
        ::tcgetattr(slave, &mode);
        mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // the bytes as written, no "\r\n"
        ::tcsetattr(slave, TCSANOW, &mode);
        return Ends(master, slave);
    }
    // Leaves -1 in the source so that its destructor skips the descriptors and each one is closed
    // by exactly one object.
    Ends(Ends&& other) noexcept : reader(std::exchange(other.reader, -1)), writer(std::exchange(other.writer, -1)) {}
    ~Ends() {
        if (reader >= 0) ::close(reader);
        if (writer >= 0) ::close(writer);
    }
    Ends(const Ends&) = delete;
    Ends& operator=(const Ends&) = delete;

    // Everything written so far (the writer keeps its end open).
    std::string Drain() const {
        std::string all;
        // The reader is made non-blocking for the loop, so read fails on an empty channel instead
        // of waiting on a writer that stays open. The old flags are restored afterwards.
        const int flags = ::fcntl(reader, F_GETFL);
        ::fcntl(reader, F_SETFL, flags | O_NONBLOCK);
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(reader, buf, sizeof buf);
            if (n <= 0) break;
            all.append(buf, static_cast<std::size_t>(n));
        }
        ::fcntl(reader, F_SETFL, flags);
        return all;
    }

    int reader;
    int writer;

private:
    Ends(int r, int w) : reader(r), writer(w) {}
};

// Splits on '\n' with getline, so a final newline adds no empty element: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Linia is checked on its own, without a presenter: a 30-character bar, a right-aligned percent so
// that " 50%" and "100%" take the same width, then h:mm:ss.
TEST(PostepConsoleTest, RowLineShowsDescriptionBarPercentAndTime) {
    TPanelElem row;
    const TPostepChwila start{};
    row.mCreate("Kopiowanie", 150, false, start);
    for (int p = 1; p <= 75; ++p) row.StepIt("", start + std::chrono::seconds(p));
    // 75 of 150: half of the 30 characters; 74 s for 74 steps, 75 to go.
    EXPECT_EQ(TPostepConsolePresenter::Linia(row), "Kopiowanie [###############...............]  50% 0:01:15");

    TPanelElem bezPaska;
    bezPaska.mCreate("Szukanie", 0, false, start);
    EXPECT_EQ(TPostepConsolePresenter::Linia(bezPaska), "Szukanie");
}

TEST(PostepConsoleTest, OnAPipeALineWhenATaskStartsOrEndsAndAtMostOneASecond) {
    Ends pipe = Ends::Pipe();
    test::FakeZegar zegar;
    std::istringstream noInput;
    // The third argument is -1 and the input is empty here; the Enter test passes the terminal's
    // descriptor and a real stream instead.
    auto console = std::make_shared<TPostepConsolePresenter>(pipe.writer, noInput, -1, zegar.Zegar());
    TZarzadcaPostep postep(zegar.Zegar(), console);

    postep.DodajOknoPostepu("Kopiowanie", 150);
    for (int i = 0; i < 150; ++i) {
        zegar.teraz += 20ms;  // 3 seconds in all
        postep.StepIt();
    }
    postep.EndStepIt();
    const std::vector<std::string> lines = Lines(pipe.Drain());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_LE(lines.size(), 6u);  // start, about one a second, end
    EXPECT_EQ(lines.front(), "Kopiowanie [..............................]   0%");
    // Only the first 48 characters are compared, "Kopiowanie [" (12) + 30 + "]" + " 100%" (5),
    // because a time may follow them.
    EXPECT_EQ(lines.back().substr(0, 48), "Kopiowanie [##############################] 100%");
    for (const std::string& line : lines) EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
}

TEST(PostepConsoleTest, OnATerminalTheBarsAreRedrawnInPlaceAndGoAtTheEnd) {
    Ends terminal = Ends::Terminal();
    test::FakeZegar zegar;
    std::istringstream noInput;
    auto console = std::make_shared<TPostepConsolePresenter>(terminal.writer, noInput, -1, zegar.Zegar());
    TZarzadcaPostep postep(zegar.Zegar(), console);

    postep.DodajOknoPostepu("Zewnętrzne", 10);
    postep.DodajOknoPostepu("Wewnętrzne", 150);
    for (int i = 0; i < 75; ++i) {
        zegar.teraz += 100ms;
        postep.StepIt();
    }
    const std::string drawn = terminal.Drain();
    // Each redraw goes back over the two rows it drew before and clears each line.
    EXPECT_NE(drawn.find("\x1b[2F"), std::string::npos);
    EXPECT_NE(drawn.find("\x1b[2KWewnętrzne [###############...............]  50%"), std::string::npos);
    EXPECT_NE(drawn.find("\x1b[2KZewnętrzne ["), std::string::npos);
    // Two EndStepIt calls end both tasks. The last sequence expected moves up one line (CSI 1F)
    // and erases to the end of the screen (CSI J).
    postep.EndStepIt();
    postep.EndStepIt();
    const std::string end = terminal.Drain();
    // The last thing written takes the bars away.
    EXPECT_TRUE(end.ends_with("\x1b[1F\x1b[J")) << end;
}

TEST(PostepConsoleTest, EnterOnATerminalAsksTheStopQuestion) {
    Ends terminal = Ends::Terminal();
    test::FakeZegar zegar;
    test::Operator user(zegar, {kNie, kTak}, 1s);
    // The input reads the slave through a duplicate descriptor, so the filebuf closes a descriptor
    // of its own and Ends still closes the writer. Bytes written to the master arrive here as
    // typed input.
    __gnu_cxx::stdio_filebuf<char> inputBuf(::dup(terminal.writer), std::ios::in);
    std::istream input(&inputBuf);
    auto console = std::make_shared<TPostepConsolePresenter>(terminal.writer, input, terminal.writer, zegar.Zegar());
    TZarzadcaPostep postep(zegar.Zegar(), console);

    int steps = 0;
    postep.DodajOknoPostepu("Przeliczanie", 1000, true, false, [&] {
        // The loop stops once Przerwano turns true. The Enter at step 100 is answered No and the
        // one at step 300 Yes, so the count ends between 300 and 1000.
        while (!postep.Przerwano() && steps < 1000) {
            if (steps == 100 || steps == 300) {
                ASSERT_EQ(::write(terminal.reader, "\n", 1), 1);  // Enter
            }
            zegar.teraz += 10ms;
            postep.StepIt();
            ++steps;
        }
    });
    EXPECT_EQ(user.pytania.size(), 2u);
    EXPECT_TRUE(postep.Przerwano());
    EXPECT_GE(steps, 300);
    EXPECT_LT(steps, 1000);
    EXPECT_NE(terminal.Drain().find("(Enter: Przerwij)"), std::string::npos);
    postep.EndStepIt();
}

}  // namespace
}  // namespace kv
