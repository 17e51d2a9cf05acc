// The report's CSV text, its charts and the writing of both.
#include "app/report/ReportWriter.h"

#include "app/report/ReportCharts.h"
#include "engine/core/FileWrite.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace app::report {

namespace {

// Turns a level's record into CSV text and charts, then puts both on disk. The CSV functions only
// build a string from the record and touch no file, so they can be called without a report folder.
// WriteLevel passes their text to WriteText, then paints and saves the charts, and it stops at the
// first failure, leaving the files already finished in place. The cause travels back through
// `why`, which is set only on failure. Times in the level and summary tables share one format with
// three decimals.
std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", t);
    return text;
}

} // namespace

// Two digits is a minimum width, not a limit: 7 gives level_07 and 123 gives level_123, so names
// sort by level as text only up to 99.
std::string ReportWriter::LevelPrefix(int level) {
    char text[32];
    std::snprintf(text, sizeof text, "level_%02d", level);
    return text;
}

std::string ReportWriter::MoneyCsv(const LevelRecord& record) {
    std::string out = "time_s,money\n";
    for (const MoneySample& s : record.money)
        out += Seconds(s.time) + "," + std::to_string(s.money) + "\n";
    return out;
}

std::string ReportWriter::PurchasesCsv(const LevelRecord& record) {
    std::string out = "time_s,item,level,paid,price\n";
    for (const Purchase& p : record.purchases)
        out += Seconds(p.time) + "," + p.item + "," + std::to_string(p.level) + "," + std::to_string(p.paid) +
               "," + std::to_string(p.price) + "\n";
    return out;
}

std::string ReportWriter::SourcesCsv(const LevelRecord& record) {
    std::string out = "source,ore,pieces,money\n";
    int64_t pieces = 0;
    for (const auto& [ore, money] : InOreOrder(record.salesByOre)) {
        // The rows follow the sales money, so an ore with money but no piece count still gets its
        // row, with 0 pieces. An ore that has pieces but no entry in salesByOre gets no row and is
        // not in the total either.
        const auto sold = record.piecesSold.find(ore);
        const int64_t n = sold != record.piecesSold.end() ? sold->second : 0;
        pieces += n;
        out += "sale," + ore + "," + std::to_string(n) + "," + std::to_string(money) + "\n";
    }
    // Counts the purchases the wallet did not fully pay, each comparison adding 1 or 0. Paid 0 of
    // a price of 50 counts; paid 50 of 50 does not, and neither does an item priced 0.
    int64_t granted = 0;
    for (const Purchase& p : record.purchases)
        granted += p.paid < p.price;
    // Every row keeps the header's four columns, so a field that does not apply stays empty
    // between its commas. With 3 grants worth 150 this gives "rewarded_ad,,3,150".
    out += "rewarded_ad,," + std::to_string(granted) + "," + std::to_string(record.rewarded) + "\n";
    // The reward's name takes the ore column and pieces stays empty; the city rows below do the
    // same with the kind of load.
    for (const auto& [source, money] : record.rewards)
        out += "reward," + source + ",," + std::to_string(money) + "\n";
    for (const auto& [load, money] : record.city)
        out += "city," + load + ",," + std::to_string(money) + "\n";
    out += "other,,," + std::to_string(record.other) + "\n";
    out += "total_sales,," + std::to_string(pieces) + "," + std::to_string(record.sales()) + "\n";
    // What the ads granted never passed through the wallet, so it is left out here and added only
    // in the last row. Sales 500, rewards 100, city 50 and other 10 give total_wallet 660; with 40
    // granted, total_with_rewards is 700.
    const int64_t wallet = record.sales() + record.rewardMoney() + record.cityMoney() + record.other;
    out += "total_wallet,,," + std::to_string(wallet) + "\n";
    out += "total_with_rewards,,," + std::to_string(wallet + record.rewarded) + "\n";
    return out;
}

std::string ReportWriter::CellsCsv(const LevelRecord& record) {
    std::string out = "ore,cells\n";
    for (const auto& [ore, count] : InOreOrder(record.cells))
        out += ore + "," + std::to_string(count) + "\n";
    out += "total," + std::to_string(record.cellsDug()) + "\n";
    return out;
}

std::string ReportWriter::SummaryCsv(const std::map<int, LevelRecord>& levels) {
    std::string out =
        "level,completed,time_to_complete_s,money_at_end,cells_dug,target,time_played_s,cells_total,gems\n";
    // The map hands out its levels in ascending order, so the rows are sorted by number. An absent
    // completedAt leaves its field empty, which keeps it apart from a time of 0.000.
    for (const auto& [level, r] : levels)
        out += std::to_string(level) + "," + (r.completed() ? "1" : "0") + "," +
               (r.completedAt ? Seconds(*r.completedAt) : "") + "," + std::to_string(r.moneyAtEnd()) + "," +
               std::to_string(r.cellsDug()) + "," + std::to_string(r.target) + "," + Seconds(r.elapsed) +
               "," + std::to_string(r.cellsTotal) + "," + std::to_string(r.gems) + "\n";
    return out;
}

bool ReportWriter::WriteText(const std::string& path, const std::string& text, std::string& why) {
    // The temporary file lies beside the target, which keeps the rename within one folder. O_TRUNC
    // below empties a .part file left behind by an earlier run.
    const std::string temporary = path + ".part";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = engine::ErrnoReason(("cannot create " + temporary).c_str(), errno);
        return false;
    }
    const int err = engine::WriteFully(fd, text);
    // The file is closed whether or not the write worked, so the descriptor is released on every
    // path. A failed close counts as a failed write, because some errors surface only then, but an
    // earlier write error takes precedence and is told below. The reason is built before the
    // unlink, which could overwrite errno.
    if (::close(fd) != 0 && err == 0) {
        why = engine::ErrnoReason(("cannot write " + temporary).c_str(), errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (err != 0) {
        why = engine::ErrnoReason(("cannot write " + temporary).c_str(), err);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename replaces an existing file in one step, so a reader finds either the old text or
    // the complete new one.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        why = engine::ErrnoReason(("cannot rename " + temporary + " to " + path).c_str(), errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool ReportWriter::WriteLevel(const std::string& dir, const LevelRecord& record, std::string& why) {
    const std::string base = dir + "/" + LevelPrefix(record.level);
    if (!WriteText(base + "_money.csv", MoneyCsv(record), why) ||
        !WriteText(base + "_purchases.csv", PurchasesCsv(record), why) ||
        !WriteText(base + "_sources.csv", SourcesCsv(record), why) ||
        !WriteText(base + "_cells.csv", CellsCsv(record), why))
        return false;
    engine::TextPainter text;
    // All three pictures are painted before the first one is saved; they share one text painter.
    const std::pair<std::string, engine::Bitmap> charts[] = {
        {base + "_money.png", MoneyChart(record, text)},
        {base + "_cells.png", CellsChart(record, text)},
        {base + "_sources.png", SourcesChart(record, text)},
    };
    for (const auto& [path, picture] : charts)
        if (!picture.SavePng(path)) {
            why = "cannot write the chart " + path;
            return false;
        }
    return true;
}

bool ReportWriter::WriteSummary(const std::string& dir, const std::map<int, LevelRecord>& levels,
                                std::string& why) {
    return WriteText(dir + "/summary.csv", SummaryCsv(levels), why);
}

} // namespace app::report
