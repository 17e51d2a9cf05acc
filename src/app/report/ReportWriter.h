#pragma once
// ReportWriter: the files of the pacing report. Per level NN (two digits, level_00 ...):
//   level_NN_money.csv      time_s,money                     the wallet, every 5 s and at each change
//   level_NN_purchases.csv  time_s,item,level,paid,price     level: the item's level after the purchase
//   level_NN_sources.csv    source,ore,pieces,money          sales by ore, rewarded ads, other, totals
//   level_NN_cells.csv      ore,cells                        cells dug by ore kind, and the total
//   level_NN_money.png, level_NN_cells.png, level_NN_sources.png: their charts
// and for the run, summary.csv: level,completed,time_to_complete_s,money_at_end,cells_dug,target,
// time_played_s,cells_total,gems (time_to_complete_s is empty for a level not completed in the run).
// Every file is written whole or not at all (a temporary file renamed over it).

#include "app/report/LevelRecord.h"

#include <map>
#include <string>

namespace app::report {

class ReportWriter {
public:
    ReportWriter() = delete;

    // "level_07": the start of a level's file names.
    static std::string LevelPrefix(int level);

    static std::string MoneyCsv(const LevelRecord& record);
    static std::string PurchasesCsv(const LevelRecord& record);
    static std::string SourcesCsv(const LevelRecord& record);
    static std::string CellsCsv(const LevelRecord& record);
    static std::string SummaryCsv(const std::map<int, LevelRecord>& levels);

    // Each false with the reason in `why` when a file cannot be written.
    static bool WriteLevel(const std::string& dir, const LevelRecord& record, std::string& why);
    static bool WriteSummary(const std::string& dir, const std::map<int, LevelRecord>& levels,
                             std::string& why);
    static bool WriteText(const std::string& path, const std::string& text, std::string& why);
};

} // namespace app::report
