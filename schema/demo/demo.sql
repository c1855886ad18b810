-- Demo data of the embedded workspace: a small organisation with its users, the code tables
-- and parameters read at start-up, a classification tree four levels deep, keywords, archived
-- documents and documents still in circulation, with attachments, references, consult scopes
-- and routing. The log-in users are 'admin' (work class 'manager') and 'zhangli'; their
-- password hashes are set after this script runs, the other employees cannot log in.
-- Serial numbers run 0000000001..0000000008; the counter in xt_djhcs continues after them.

INSERT INTO xt_bm (bmbm, bmm, ztbm) VALUES
  ('0001', '办公室', '01'),
  ('0002', '档案科', '01'),
  ('0003', '财务科', '01'),
  ('0004', '技术科', '01');

INSERT INTO xt_bmzwjsx (zwbm, zwmc, kywjmj) VALUES
  ('0001', '主任', '3'),
  ('0002', '科长', '2'),
  ('0003', '科员', '1'),
  ('0004', '办事员', '0');

INSERT INTO xt_user (ygbh, uname, hzm, bmbm, ssgzz, gzfl) VALUES
  ('000001', 'admin', '王建国', '0001', '0001', 'manager'),
  ('000002', 'zhangli', '张丽', '0002', '0003', 'user'),
  ('000003', 'liming', '李明', '0003', '0002', 'user'),
  ('000004', 'zhaomin', '赵敏', '0004', '0003', 'user'),
  ('000005', 'liuyang', '刘洋', '0002', '0004', 'user');

INSERT INTO xt_xtcssz (xtcsdm, hzm, xtcsnr) VALUES
  ('003', '邮件检查间隔时间', '30'),
  ('004', '启用可发文对象控制', '0');

INSERT INTO xt_zxt (zxtm, zxthzm) VALUES
  ('01', '公文管理系统'),
  ('02', '档案管理系统');

INSERT INTO xt_mkm (zxtm, gnmm, dyyym, xttxbh) VALUES
  ('01', '收文登记', 'swdj', 1),
  ('01', '发文拟稿', 'fwng', 1),
  ('01', '内部邮件', 'nbyj', 0),
  ('02', '档案管理', 'xtgl', 2),
  ('02', '档案查询', 'dacx', 2);

-- zhangli may add and save keywords and templates and read templates, but delete nothing.
INSERT INTO xt_yhqx (sqlx, sqdx, ckm, gndm) VALUES
  ('u', 'zhangli', 'w_gjcdy', 'i'),
  ('u', 'zhangli', 'w_gjcdy', 's'),
  ('u', 'zhangli', 'w_wbcxmb', 'f'),
  ('r', 'user', 'w_yywjgd', 'i'),
  ('r', 'user', 'w_yywjgd', 's');

INSERT INTO xt_djhcs (djlx, dqxh) VALUES ('w', 8);

INSERT INTO gw_zhjg (ygbh, xlh) VALUES
  ('000002', '0000000001'),
  ('000002', '0000000003');

INSERT INTO gw_nbyjlssq (wtrbh, bwtrbh, ksrq, jsrq) VALUES
  ('000004', '000002', '2003-01-01 00:00:00', NULL),
  ('000003', '000002', '2003-01-01 00:00:00', '2003-06-30 00:00:00');

INSERT INTO gw_bmwjmj (wjmjbm, wjmjmc) VALUES
  ('0', '公开'),
  ('1', '秘密'),
  ('2', '机密'),
  ('3', '绝密');

INSERT INTO gw_bmwjlx (wjlxdm, wjlxmc, bzhzm, mbwj) VALUES
  ('001', '文本文档', 'txt', CAST('' AS BLOB)),
  ('002', '网页文档', 'htm', CAST('<html><body></body></html>' AS BLOB)),
  ('003', 'PDF文档', 'pdf', NULL);

INSERT INTO gw_wbwjmb (wjlxdm, mbbm, mbmc, mbnr) VALUES
  ('001', '001', '通知模板', CAST('关于______的通知

各部门：

    ______

                                    办公室
                                    ____年__月__日
' AS BLOB)),
  ('001', '002', '会议纪要模板', CAST('会议纪要

时间：
地点：
出席：
议题：
' AS BLOB));

INSERT INTO gw_bmgjclx (lxbm, lxmc) VALUES
  ('zf', '文字'),
  ('rq', '日期'),
  ('sz', '数字'),
  ('bm', '代码');

INSERT INTO gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx, bz) VALUES
  ('00001', '发文单位', 'zf', NULL),
  ('00002', '发文日期', 'rq', NULL),
  ('00003', '金额', 'sz', NULL),
  ('00004', '紧急程度', 'bm', NULL),
  ('00005', '主题词', 'zf', NULL),
  ('99901', '文件名', 'zf', 'wjm'),
  ('99902', '创建日期', 'rq', 'cjrq'),
  ('99903', '创建人', 'bm', 'uname'),
  ('99904', '归档日期', 'rq', 'gdrq'),
  ('99905', '主要内容', 'zf', 'zynr');

INSERT INTO gw_zhbmb (gjcbm, bm, bmnr, bmsx) VALUES
  ('00004', '0001', '特急', 1),
  ('00004', '0002', '加急', 2),
  ('00004', '0003', '平件', 3);

-- Level 1: 行政管理 (001), 业务档案 (002), 人事档案 (003).
INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc, kfxg, gdrbh) VALUES
  ('001', '行政管理', 1, '000001'),
  ('002', '业务档案', 0, '000002'),
  ('003', '人事档案', 0, '000001');

INSERT INTO gw_bmfl2 (sjbm, bm, bmnr, gdrbh) VALUES
  ('001', '001', '通知公告', '000001'),
  ('001', '002', '会议纪要', '000001'),
  ('002', '001', '项目文件', '000002'),
  ('002', '002', '合同协议', '000002'),
  ('003', '001', '干部任免', '000001');

INSERT INTO gw_bmfl3 (sjbm, bm, bmnr, gdrbh) VALUES
  ('001001', '001', '上级来文', '000001'),
  ('001001', '002', '本单位发文', '000001'),
  ('001002', '001', '办公会议', '000001'),
  ('002001', '001', '立项材料', '000002');

INSERT INTO gw_bmfl4 (sjbm, bm, bmnr, gdrbh) VALUES
  ('001001002', '001', '二〇〇三年', '000001');

INSERT INTO gw_bmfl5 (sjbm, bm, bmnr, gdrbh) VALUES
  ('001001002001', '001', '第一季度', '000001');

INSERT INTO gw_gdgjc (wjlb, gjcbm, sfbl, gjcsx, lsgjc) VALUES
  ('001', '00001', 1, 1, NULL),
  ('001', '00002', 1, 2, NULL),
  ('001001', '00004', 0, 3, NULL),
  ('002', '00003', 0, 1, NULL),
  ('002', '00005', 0, 2, NULL);

INSERT INTO gw_gdcstj (flbm, cstjbh, jsrbh, tlsj) VALUES
  ('001', 1, '000002', 2),
  ('001', 2, '000003', 3);

-- 人事档案 may be consulted by the office and by 王建国 only.
INSERT INTO gw_wjflkdyfw_bm (wjflbm, bmbm) VALUES ('003', '0001');
INSERT INTO gw_wjflkdyfw_ry (wjflbm, ygbh) VALUES ('003', '000001');

-- Documents 1 to 6 are archived, 7 and 8 still circulate. Document 4 has a consult scope of its
-- own; document 6 is secret above what zhangli's post may read.
INSERT INTO gw_wjsx (xlh, swrbm, swrq, wjm, cjrq, uname, sftlg, wjlb, tqgdr, tqgdrd, flbm, gdr, gdrq, mj, zynr) VALUES
  ('0000000001', NULL, NULL, '关于做好二〇〇三年档案归档工作的通知', '2003-01-15 09:30:00', '000001', 0,
   '001001002001', NULL, NULL, NULL, '000001', '2003-01-20 10:00:00', '0', '布置全年文件归档的范围、时间和要求。'),
  ('0000000002', NULL, NULL, '市档案局关于档案分类标准的通知', '2003-02-10 14:00:00', '000002', 0,
   '001001001', NULL, NULL, NULL, '000001', '2003-02-12 09:00:00', '1', '转发上级关于文件分类编码的标准。'),
  ('0000000003', NULL, NULL, '第三次办公会议纪要', '2003-03-05 16:20:00', '000001', 0,
   '001002001', NULL, NULL, NULL, '000001', '2003-03-06 08:30:00', '0', '研究档案库房改造及经费安排。'),
  ('0000000004', NULL, NULL, '财务审计报告', '2003-04-18 11:00:00', '000003', 0,
   '002001001', NULL, NULL, NULL, '000002', '2003-04-25 15:00:00', '1', '二〇〇二年度财务收支审计结果。'),
  ('0000000005', NULL, NULL, '档案管理系统建设合同', '2003-05-08 10:10:00', '000004', 0,
   '002002', NULL, NULL, NULL, '000002', '2003-05-09 09:45:00', '0', '与软件公司签订的系统建设合同及附件。'),
  ('0000000006', NULL, NULL, '关于王建国同志任职的通知', '2003-06-02 09:00:00', '000001', 0,
   '003001', NULL, NULL, NULL, '000001', '2003-06-03 10:30:00', '2', '任免事项。'),
  ('0000000007', '000002', '2003-09-10 08:40:00', '关于国庆节放假安排的通知', '2003-09-09 17:00:00', '000001', 0,
   '001001002', NULL, NULL, NULL, NULL, NULL, '0', '国庆节放假时间及值班安排。'),
  ('0000000008', '000003', NULL, '技术科设备采购申请', '2003-09-12 10:00:00', '000004', 0,
   '002001', NULL, NULL, NULL, NULL, NULL, '0', '申请采购扫描仪两台。');

INSERT INTO gw_wjnr (xlh, fjh, fjmc, cjr, cjrq, glcx, bz, wjnr) VALUES
  ('0000000001', '01', '通知正文', '000001', '2003-01-15 09:35:00', '001', NULL,
   CAST('关于做好二〇〇三年档案归档工作的通知

各科室：
    请于每季度末将本季度形成的文件整理归档。

                                    办公室
' AS BLOB)),
  ('0000000001', '02', '归档范围', '000001', '2003-01-15 09:40:00', '002', NULL,
   CAST('<html><body><h1>归档范围</h1><p>收文、发文、会议纪要。</p></body></html>' AS BLOB)),
  ('0000000003', '01', '会议纪要', '000001', '2003-03-05 16:30:00', '001', NULL,
   CAST('第三次办公会议纪要

议题：档案库房改造。
' AS BLOB)),
  ('0000000005', '01', '合同正文', '000004', '2003-05-08 10:15:00', '001', NULL,
   CAST('档案管理系统建设合同（正文）
' AS BLOB)),
  ('0000000007', '01', '放假通知', '000001', '2003-09-09 17:05:00', '001', NULL,
   CAST('国庆节放假十月一日至七日。
' AS BLOB));

INSERT INTO gw_czwjb (xlh, czwjxlh) VALUES
  ('0000000001', '0000000002'),
  ('0000000003', '0000000001'),
  ('0000000005', '0000000004');

-- Document 4 may be consulted by the finance office and by 刘洋.
INSERT INTO gw_wjkdyfw_bm (xlh, bmbm) VALUES ('0000000004', '0003');
INSERT INTO gw_wjkdyfw_ry (xlh, ygbh) VALUES ('0000000004', '000005');

INSERT INTO gw_bmgjcnr (xlh, gjcbm, gjcnr_str, gjcnr_money, gjcnr_datetime) VALUES
  ('0000000001', '00001', '办公室', NULL, NULL),
  ('0000000001', '00002', NULL, NULL, '2003-01-15 00:00:00'),
  ('0000000001', '00004', '0002', NULL, NULL),
  ('0000000002', '00001', '市档案局', NULL, NULL),
  ('0000000002', '00002', NULL, NULL, '2003-02-08 00:00:00'),
  ('0000000003', '00001', '办公室', NULL, NULL),
  ('0000000004', '00003', NULL, '125000.50', NULL),
  ('0000000004', '00005', '审计', NULL, NULL),
  ('0000000005', '00003', NULL, '380000.00', NULL),
  ('0000000005', '00005', '合同', NULL, NULL);

INSERT INTO gw_wjzt (xlh, cdxh, rybm, fwrq, swrbm, swrq, ywrq, dxx, jsbz) VALUES
  ('0000000007', 1, '000001', '2003-09-09 17:10:00', '000002', '2003-09-10 08:40:00', '2003-09-10 08:45:00',
   '请张丽传阅后转李明。', 1),
  ('0000000007', 2, '000002', '2003-09-10 08:50:00', '000003', NULL, NULL, '请阅。', 0),
  ('0000000008', 1, '000004', '2003-09-12 10:05:00', '000002', NULL, NULL, '请审核。', 0);

INSERT INTO gw_gdwj_cdqk (xlh, cdxh, rybm, fwrq, swrbm, swrq, ywrq, dxx, jsbz) VALUES
  ('0000000001', 1, '000001', '2003-01-15 10:00:00', '000002', '2003-01-15 11:00:00', '2003-01-15 11:05:00',
   '请各科室传阅。', 1),
  ('0000000003', 1, '000001', '2003-03-05 16:40:00', '000003', '2003-03-06 08:00:00', '2003-03-06 08:10:00',
   '请财务科落实经费。', 1);

INSERT INTO gw_wjcsdx (xlh, csrbh, jsbz) VALUES
  ('0000000007', '000004', 0),
  ('0000000007', '000005', 1);

INSERT INTO gw_wjhfxx (xlh, hfrbh, hfrq, hfnr) VALUES
  ('0000000007', '000002', '2003-09-10 08:48:00', '已阅，同意。');

INSERT INTO gw_mailbox_nb (xlh, ygbh, jsrq) VALUES
  ('0000000007', '000003', NULL),
  ('0000000008', '000002', NULL);

INSERT INTO gw_rygx (fwrybm, swrybm) VALUES
  ('000001', '000002'),
  ('000001', '000003'),
  ('000002', '000003'),
  ('000004', '000002');

INSERT INTO gw_dzcx_sz (bh, cxmc, cxfs, jzrqzd, fbt, zlt, ylt, fbtlx, zltlx, yltlx, qdflf, flbm, bzr, bzrq, xssx) VALUES
  (1, '年度归档文件统计', 'n', '99904', '按归档日期', '档案科', NULL, '1', '1', '2', '0', NULL, 'admin',
   '2003-09-01 00:00:00', 2000);

INSERT INTO gw_dzcx_xssz (cxbh, xssxh, xsnr, xslm, xskd, lgs, sfqh, xsllx, jgbzdm) VALUES
  (1, 1, '99901', '文件名', 40, NULL, '0', 'zf', 's1'),
  (1, 2, '99904', '归档日期', 20, NULL, '0', 'rq', 'd1'),
  (1, 3, '00003', '金额', 15, '#,##0.00', '1', 'sz', 'm1');

INSERT INTO gw_dzcx_tjsz (cxbh, tjbh, tjzdm, ysf, tjnr, glysf, tjlx) VALUES
  (1, 1, '00001', 'like', '办公', 'and', NULL);

INSERT INTO gw_dzcx_kdyfw_bm (cxbh, bmbm) VALUES (1, '0002');
INSERT INTO gw_dzcx_kdyfw_ry (cxbh, rybh) VALUES (1, '000001');
