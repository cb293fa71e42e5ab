#include <gtest/gtest.h>

#include <string>

#include "batch_run.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

constexpr const char* kFasta =
    ">sp|P69905|HBA_HUMAN Hemoglobin subunit alpha OS=Homo "
    "sapiens\nMVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSF\n"
    ">sp|P68871|HBB_HUMAN Hemoglobin subunit beta OS=Homo "
    "sapiens\nMVHLTPEEKSAVTALWGKVNVDEVGGEALGRLLVVYPWTQRFF\n"
    ">KPYM_HUMAN Pyruvate "
    "kinase\nMSKPHSEAGTAFIQTQQLHAAMADTFLEHMCRLDIDSPPITARNTGIICTIGPASRSVETLKEMIKSGMNVARLNFSHGTHEYHAE"
    "TIKNVRTATESFASDPILYRPVAVALDTKGPEIRTGLIKGSGTAEVELKKGATLKITLDNAYMEKCDENILWLDYKNICKVVEVGSKIYVDDGL"
    "ISLQVKQKGADFLVTEVENGGSLGSKKGVNLPGAAVDLPAVSEKDIQDLKFGVEQDVDMVFASFIRKASDVHEVRKVLGEKGKNIKIISKIENH"
    "EGVRRFDEILEASDGIMVARGDLGIEIPAEKVFLAQKMMIGRCNRAGKPVICATQMLESMIKKPRPTRAEGSDVANAVLDGADCIMLSGETAKG"
    "DYPLEAVRMQHLIAREAEAAIYHLQLFEELRRLAPITSDPTEATAVGAVEASFKCCSGAIIVLTKSGRSAHQVARYRPRAPIIAVTRNPQTARQ"
    "AHLYRGIFPVLCKDPVQEAWAEDVDLRVNFAMNVGKARGFFKKGDVVIVLTGWRPGSGFTNTMRVVPVP\n"
    ">OTHERX no row for this one\nMKKLLPTAAAGLLLLAAQPAMA\n";

TEST(MetadataCommandTest, RowsReachProteinsByNameFirstWordOrAccession) {
  ScratchFolder folder;
  folder.Write("four.fasta", kFasta);
  // By accession, by the header's first word, by the data set's name; one
  // row reaches nothing.
  folder.Write("kind.tsv",
               "key\tkind\tmass\nP69905\tglobin\t15.3\nsp|P68871|HBB_HUMAN\tglobin\t16\n"
               "KPYM_H\tkinase\t58\nQ99999\tkinase\t1\n");
  const batch_test::BatchRun run = RunWords(
      {"open-seq", "four.fasta", "settings", "20", "0.3", "continue", "metadata", "kind.tsv",
       "kind", "plot", "kind.svg", "metadata", "kind.tsv", "mass", "plot", "mass.svg"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string told =
      "Metadata: \"kind.tsv\": 1 row matches no protein, 1 protein has no row.\n";
  EXPECT_EQ(run.err, told + told);
  const std::string kind = folder.Read("kind.svg");
  for (const char* text : {">globin (2)<", ">kinase (1)<", ">no value (1)<"})
    EXPECT_NE(kind.find(text), std::string::npos) << text;
  const std::string mass = folder.Read("mass.svg");
  // The range of the loaded proteins' values, not of the row that reached none.
  for (const char* text : {">mass (3)<", ">15.3<", ">58<", ">no value (1)<"})
    EXPECT_NE(mass.find(text), std::string::npos) << text;
  EXPECT_EQ(mass.find(">1<"), std::string::npos);
}

TEST(MetadataCommandTest, AFaultKeepsTheGroupsAsTheyWere) {
  ScratchFolder folder;
  folder.Write("four.fasta", kFasta);
  folder.Write("good.csv", "key,kind\nP69905,globin\nP68871,globin\nKPYM_H,kinase\nOTHERX,x\n");
  folder.Write("short.csv", "key,kind\nP69905\n");
  folder.Write("go.csv", "key,kind\nGO:0001,binding\n");
  const batch_test::BatchRun run =
      RunWords({"--keep-going", "open-seq", "four.fasta", "metadata", "good.csv", "kind",
                "metadata", "short.csv", "kind", "metadata", "good.csv", "mass", "metadata",
                "go.csv", "kind", "plot", "kept.svg"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "Metadata: \"short.csv\", line 2: 1 fields where the header has 2; the groups stay as "
            "they were.\n"
            "Metadata: \"good.csv\", line 1: the header has no column \"mass\"; the groups stay as "
            "they were.\n"
            "Metadata: \"go.csv\", no row matches a protein: keys look like \"GO:0001\" (line 2), "
            "proteins like \"HBA_HU\" (name), \"sp|P69905|HBA_HUMAN\" (full identifier) or "
            "\"P69905\" (accession); the groups stay as they were.\n");
  const std::string kept = folder.Read("kept.svg");
  for (const char* text : {">globin (2)<", ">kinase (1)<", ">x (1)<"})
    EXPECT_NE(kept.find(text), std::string::npos) << text;
}

}  // namespace
