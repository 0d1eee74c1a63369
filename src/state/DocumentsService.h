#pragma once
#include "shared/Origin.h"
#include <QString>

// What the core and the interpreter need of plot files and logs. The real
// service is built in this room; tests install a recording one.
class DocumentsService {
public:
    virtual ~DocumentsService() = default;
    // Reads the plot file into the plot; false when it could not be read.
    virtual bool OpenPlot(const QString& fileName);
    // Closes the data log, which otherwise stays open for appending.
    virtual void CloseDatFile();
    // Replays a data log into the plot without its times ("!PLOG"), or with
    // the times it holds ("!HLOG").
    virtual void PlotLog(const QString& logFile);
    virtual void PlotLogTime(const QString& logFile);
    // Writes the plot file (the current plot file name); false when nothing
    // was written.
    virtual bool SavePlot(const QString& fileName);
    // A JPEG snapshot named after snapname, which comes with the origin of
    // the work that named it; false when none was written.
    virtual bool snapshot(const QString& snapname, const OriginRef& namedBy);
    // Prints the plot; false when it could not be printed.
    virtual bool PrintPlot();
};

DocumentsService& documents();
// nullptr restores the program's own service.
void setDocuments(DocumentsService* service);
