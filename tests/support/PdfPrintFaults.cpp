#include "support/PdfPrintFaults.h"

#include "support/ChildProcess.h"
#include "support/FullFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

const QByteArray OlderPdf = "%PDF-1.4\n% an older print, kept byte for byte\n" + QByteArray(3000, '\x7F') + "\n%%EOF\n";

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList namesIn(const QString& folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    names.removeOne(QStringLiteral("filler"));
    return names;
}

const std::string ReplaceQuestion = "File already exist. Replace?(pdf)";

// The print run with the file dialog answered with `pdf`, and Yes to the question before an older file of
// that name is replaced; the texts of its message boxes, joined by "|".
std::string printInto(const QString& pdf, const PdfPrint& print)
{
    ScriptedDialogs dialogs;
    dialogs.chooseFiles({pdf});
    if (QFileInfo(pdf).isFile())
        dialogs.answer(platform::MsgAnswer::Yes);
    print(dialogs);
    QStringList texts;
    for (const auto& box : dialogs.boxes())
        texts << box.text;
    return texts.join(QLatin1Char('|')).toStdString();
}

// Where the older file stood before a failed print: "intact" and the folder's names, as one text.
std::string afterwards(const QString& pdf, const QString& folder)
{
    return (readAll(pdf) == OlderPdf ? "intact " : "changed ") + namesIn(folder).join(QLatin1Char(',')).toStdString();
}

} // namespace

int pdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression tail(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    static const QRegularExpression table(QStringLiteral("^xref\\s+0\\s+(\\d+)\\s+"));
    static const QRegularExpression entry(QStringLiteral("^(\\d{10}) (\\d{5}) ([nf])\\s*$"), QRegularExpression::MultilineOption);
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b"));
    const QString text = QString::fromLatin1(pdf);
    const auto end = tail.match(text);
    if (!text.startsWith(QStringLiteral("%PDF-")) || !end.hasMatch())
        return -1;
    const qsizetype xref = end.captured(1).toLongLong();
    const auto head = table.match(text.mid(xref));
    if (!head.hasMatch())
        return -1;
    const int objects = head.captured(1).toInt();
    auto entries = entry.globalMatch(text.mid(xref + head.capturedLength()));
    for (int object = 0; object < objects; ++object) {
        if (!entries.hasNext())
            return -1;
        const auto e = entries.next();
        const QString startOfObject = QStringLiteral("%1 0 obj").arg(object);
        if (e.captured(3) == QLatin1String("n") && text.mid(e.captured(1).toLongLong(), startOfObject.size()) != startOfObject)
            return -1;
    }
    int pages = 0;
    for (auto found = page.globalMatch(text); found.hasNext(); found.next())
        ++pages;
    return pages;
}

void expectPdfPrintIsSafe(const std::string& folderPath, const PdfPrint& print)
{
    const QString folder = QString::fromStdString(folderPath);
    ASSERT_TRUE(QDir(folder).removeRecursively() && QDir().mkpath(folder));
    const QString pdf = folder + QStringLiteral("/print.pdf");
    const std::string failed = ReplaceQuestion + "|Print Error\nThe file could not be written: " + pdf.toStdString();

    EXPECT_EQ(printInto(pdf, print), "") << "a print without a fault";
    const QByteArray whole = readAll(pdf);
    EXPECT_EQ(pdfPageCount(whole), 1) << whole.left(200).toStdString();
    ASSERT_GT(whole.size(), 1000);
    EXPECT_EQ(namesIn(folder), QStringList{QStringLiteral("print.pdf")});

    const rlim_t size = static_cast<rlim_t>(whole.size());
    for (const rlim_t limit : {rlim_t{0}, rlim_t{1}, size / 2, size - 1}) {
        writeAll(pdf, OlderPdf);
        const auto child = runInChild([&] { return printInto(pdf, print); }, limit);
        const std::string where = std::to_string(size) + " bytes, limit " + std::to_string(limit);
        ASSERT_TRUE(child.exited) << where << ", signal " << child.signal;
        EXPECT_EQ(child.text, failed) << where;
        EXPECT_EQ(afterwards(pdf, folder), "intact print.pdf") << where;
    }

    const auto child = runInChild([&] {
        if (const std::string why = mountSmallFileSystem(folderPath); !why.empty())
            return "skip: " + why;
        writeAll(pdf, OlderPdf);
        fillUp(folderPath);
        const std::string messages = printInto(pdf, print);
        return messages + " / " + afterwards(pdf, folder);
    });
    ASSERT_TRUE(child.exited) << "full file system, signal " << child.signal;
    if (child.text.starts_with("skip: "))
        GTEST_SKIP() << "a full file system cannot be made here (" << child.text.substr(6) << ")";
    EXPECT_EQ(child.text, failed + " / intact print.pdf") << "full file system";
}

} // namespace testsupport
