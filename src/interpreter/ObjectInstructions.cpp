// "!POBJ": the text after "!POBJ " goes to the object instructions.
#include "interpreter/Instructions.h"
#include "objects/PlotObj.h"

void registerObjectInstructions() {
    installObjectAccess();
    registerInstruction("POBJ", [](const Instruction& ins) { PlotObj(ins.P.mid(1), false); });
}
