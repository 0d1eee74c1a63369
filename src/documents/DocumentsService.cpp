#include "state/DocumentsService.h"
#include "core/ErrorLog.h"
#include "documents/DataLog.h"
#include "documents/LogReplay.h"
#include "documents/PlotFileIO.h"
#include "documents/Printing.h"
#include "documents/Snapshot.h"
#include "state/Session.h"

namespace {
DocumentsService g_default;
DocumentsService* g_current = &g_default;
} // namespace

bool DocumentsService::OpenPlot(const QString& fileName) { return openPlotFile(fileName); }

void DocumentsService::CloseDatFile() { ::CloseDatFile(); }

void DocumentsService::PlotLog(const QString& logFile) { ::PlotLog(logFile); }

void DocumentsService::PlotLogTime(const QString& logFile) { ::PlotLogTime(logFile); }

bool DocumentsService::SavePlot(const QString& fileName) { return savePlotFile(fileName); }

bool DocumentsService::snapshot(const QString& snapname, const OriginRef& namedBy) {
    return ::snapshot(snapname, namedBy);
}

bool DocumentsService::PrintPlot() { return mnuFilePrint_Click(); }

DocumentsService& documents() { return *g_current; }
void setDocuments(DocumentsService* service) { g_current = service ? service : &g_default; }
