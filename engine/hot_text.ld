/* Places the code most operations run (the core tables, collection, computed
   table, references and protection; the basic BDD connectives, quantification
   and counts; manager set-up) together at the start of the text, so that a
   short run touches a few pages of the library's code, not most of it. Only
   the order of the code changes: a name that no longer matches costs
   nothing but locality. Used with -ffunction-sections (engine/CMakeLists.txt). */
SECTIONS
{
  .text.zarn_hot :
  {
    *(.text.*uniqueBdd* .text.*uniqueInter* .text.*uniqueAdd* .text.*uniqueConst* .text.*roomForLive* .text.*reorderDue*)
    *(.text.*garbageCollect* .text.*markFrom* .text.*sweepPool* .text.*allocSlow* .text.*growStep* .text.*growPool* .text.*resizeSubtable* .text.*growSubtable* .text.*collectKeeping*)
    *(.text.*cacheGrowCheck* .text.*cacheFollowPool* .text.*cacheDouble* .text.*cacheSampleInsert* .text.*judgeRebuilds*)
    *(.text.*cascade* .text.*refNode* .text.*derefNode* .text.*Protect* .text.*learnStack* .text.*growProt* .text.*mgrAlloc* .text.*mgrFree* .text.*mapHuge*)
    *(.text.*andStep* .text.*andMiss* .text.*andRec* .text.*orRec* .text.*xorRec* .text.*iteRec* .text.*iteStep* .text.*existRec* .text.*existMiss* .text.*andAbs* .text.*substRec*)
    *(.text.*Cudd_bddAnd* .text.*Cudd_bddOr* .text.*Cudd_bddNand* .text.*Cudd_bddNor* .text.*Cudd_bddXor* .text.*Cudd_bddXnor* .text.*Cudd_bddIte* .text.*Cudd_bddExistAbstract* .text.*Cudd_bddSwapVariables* .text.*Cudd_bddComputeCube* .text.*Cudd_bddIthVar*)
    *(.text.Cudd_Ref .text.Cudd_RecursiveDeref .text.Cudd_Deref .text.*Cudd_CountMinterm* .text.*countOf* .text.Cudd_ReadOne .text.Cudd_ReadLogicZero .text.Cudd_ReadGarbageCollections .text.zarn_nodes_made)
    *(.text.*Cudd_Init* .text.Cudd_Quit .text.*destroy* .text.*addVarAtLevel* .text.*ensureVars* .text.*ensureZddVars* .text.*vectorIP6DdNode* .text.*__new_allocatorIPv*)
  }
}
INSERT BEFORE .text;
