// Instructions whose families are not built yet. Each is routed so that it is
// reported rather than taken for a drawing code; a family's own registration,
// which runs later, replaces its entries here.
#include "core/ErrorLog.h"
#include "interpreter/Instructions.h"
#include "state/Session.h"

void registerPendingInstructions() {
    static const char* const codes[] = {
        "MACS", "PPER", "ASPC", "WAIT",
        "MVAR", "CVAR", "SECR", "LOCK", "EZMT", "SREG",
        "GREG", "FORP", "SETD", "CLRD", "LBLD",
        "USEM", "IFTH", "IFXY", "ECHO", "SRTS", "SDTR", "QSIZ", "FONT", "HISS", "CLRC",
        "REFR", "NEWP", "ASCL", "PNTR", "MACR", "PORT", "SPAN",
        "DELL", "AWTH", "COLR", "SSET", "GSET", "AMAX", "YMAX", "AMIN", "YMIN", "TMAX",
        "XMAX", "XLBL", "TDIV", "YLBL", "TMIN", "XMIN", "AMUL", "ACLR", "ASHW", "CCLR", "AMTH", "ASET",
        "DSET", "PLOT", "SHOW", "HIDE", "VISP", "RSET", "PNTS", "MAXS", "MAXR", "MAXT", "MAXP", "SQRD",
        "PLOG", "HLOG", "ASAV", "ASNP", "ERRT", "DEFS", "DEFM", "DEFP", "TBAR", "SBAR", "MENU", "USER",
        "USEP", "USED", "USEA", "USEB", "NUMB", "CSUM", "LOGD", "LOGR", "USEC", "USET", "INTT", "BUTC",
        "BUTL", "AUTT", "AUTP", "AMSK", "CLMM", "CMMR", "USRS", "STAT",
        "SHFT", "TITL", "NAMM", "SAVM", "NAMD", "SAVD", "OPND", "OPNM", "LIMD",
        "LIMM", "TSMP", "DELM", "DELD", "APRN", "FLSH", "FAMT",
        "SAMT", "PAMT", "SFTU", "SFTD", "SFTL", "SFTR", "DBLT", "DBLA", "HLVT", "HLVA", "DBLX", "DBLY",
        "HLVX", "HLVY", "CONN", "RTIM", "GRID", "LOGY", "PMOD", "RGAP", "TGAP", "DISP",
        "DUMP",
    };
    for (const char* code : codes) {
        registerInstruction(code, [](const Instruction& ins) {
            session().ErrText = ins.code + " -- instruction not yet available";
            ErrLog();
        });
    }
}
